#pragma once
// Apple XML property lists (plist 1.0). Strings keep every byte, including whitespace-only
// text and line feeds. Bad input gives null, never a crash.
#include <string>

#include "engine/Values.h"

namespace engine {

// Parses plist XML text. Dictionaries become Dictionary (keys in file order), arrays Array,
// <string> String, <integer> Integer, <real> Float, <true/>/<false/> Bool. Returns an
// autoreleased root object, or null on any error (not XML, wrong root, unknown element,
// nesting deeper than 256, input over 64 MiB).
Ref* parsePlist(const std::string& xml);
// The root as a Dictionary; an empty (autoreleased) dictionary when it is not one.
Dictionary* parsePlistDictionary(const std::string& xml);
// Reads a file (absolute or a resource name) and parses it as a dictionary (empty on failure).
Dictionary* dictionaryWithContentsOfFile(const std::string& path);
Array* arrayWithContentsOfFile(const std::string& path);

// Serialises a tree of the value objects above as plist XML with declaration and DOCTYPE.
std::string writePlist(const Ref* root);
// Writes to a path atomically enough for resources; false on failure.
bool writePlistToFile(const Ref* root, const std::string& path);

} // namespace engine

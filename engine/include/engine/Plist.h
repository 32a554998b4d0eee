#pragma once
// Apple XML property lists (plist 1.0). Strings keep every byte, including whitespace-only
// text, line feeds and carriage returns. Bad input gives null, never a crash.
#include <string>

#include "engine/Values.h"

namespace engine {

// Parses plist XML text. Dictionaries become Dictionary (keys in file order; a repeated key
// keeps its first place and its last value), arrays Array, <string> and <date> String,
// <integer> Integer (saturated to the int range), <real> Float, <true/>/<false/> Bool. Returns
// an autoreleased root object, or null on any error (not XML, wrong root, unknown element such
// as <data>, a value that is not a number, nesting deeper than 256, input over 64 MiB).
Ref* parsePlist(const std::string& xml);
// The same; on failure `error` (when given) receives a one-line reason.
Ref* parsePlist(const std::string& xml, std::string* error);
// The root as a Dictionary; an empty (autoreleased) dictionary when it is not one.
Dictionary* parsePlistDictionary(const std::string& xml);
// Reads a file (absolute or a resource name) and parses it as a dictionary (empty on failure).
Dictionary* dictionaryWithContentsOfFile(const std::string& path);
// The same for an array root (an empty array on failure).
Array* arrayWithContentsOfFile(const std::string& path);
// Any root, autoreleased; null when the file is missing or not a property list (with a reason
// in `error` when given), so a caller can tell a damaged file from an empty one.
Ref* plistWithContentsOfFile(const std::string& path, std::string* error = nullptr);

// Serialises a tree of the value objects above as plist XML with declaration and DOCTYPE, laid
// out as Python's plistlib does (tab indents, <dict/> for an empty dictionary). Reals are
// written with the fewest digits that read back to the same double. Returns "" (and logs one
// line) when the tree cannot be written faithfully: a null root, an object that is not a value,
// nesting deeper than 256 (or a cycle), or text that is not UTF-8 or holds control characters
// XML cannot carry (tab, line feed and carriage return are fine).
std::string writePlist(const Ref* root);
// Writes the XML to a path through writeFileAtomically; false on failure (the old file stays).
bool writePlistToFile(const Ref* root, const std::string& path);

} // namespace engine

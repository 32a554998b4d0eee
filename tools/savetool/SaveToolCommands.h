#pragma once
// The commands of savetool. Each returns the process exit code: 0 done, 1 a file or text that
// cannot be used (the reason goes to `err`; nothing is written).
#include <ostream>
#include <string>

namespace savetool {

// Prints the decrypted dictionary of an encrypted save file as a plain property list.
int dump(const std::string& path, const std::string& key, std::ostream& out, std::ostream& err);
// Writes the text entries of a plain property-list dictionary as an encrypted save file,
// replacing `target` crash-safely.
int write(const std::string& plainPath, const std::string& target, const std::string& key, std::ostream& err);
// Prints the encrypted form of one text (base64 lines, ending in a line feed).
int encryptText(const std::string& text, const std::string& key, std::ostream& out, std::ostream& err);
// Prints the plain form of one encrypted text, followed by a line feed.
int decryptText(const std::string& text, const std::string& key, std::ostream& out, std::ostream& err);

} // namespace savetool

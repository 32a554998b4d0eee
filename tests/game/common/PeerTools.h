#pragma once
// Real peers for the save-file tests: the openssl command, Python's base64 and plistlib, run
// as child processes on files in a private temporary directory.
#include <string>
#include <utility>
#include <vector>

namespace peer {

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct CommandResult {
    int status = -1;    // exit code, -1 when the command did not exit normally
    std::string output; // everything it wrote to stdout
};

// Runs a shell command line; its stdout is captured.
CommandResult run(const std::string& command);
// The text as one single-quoted shell word.
std::string quote(const std::string& text);

// A fresh directory under the system's temporary directory, removed with its contents.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; } // ends in '/'
    std::string file(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

// `bytes` (a whole number of blocks) through `openssl enc -aes-<bits>-cbc -nopad`, the key's
// length choosing the bits.
std::string opensslCbc(const std::string& bytes, const std::string& key, const std::string& iv, bool decrypt);
// Python's base64 of the bytes, laid out as the save files are: a line feed after every 72
// characters of whole three-byte groups (a last line completed by the padded group gets none)
// and one at the end.
std::string pythonBase64Lines(const std::string& bytes);
// Python's base64 decoding of the text with every non-alphabet character removed.
std::string pythonBase64Decode(const std::string& text);

// The entries of an encrypted save file as decrypted by plistlib + openssl, in file order.
Pairs decodeSaveFile(const std::string& path, const std::string& key);
// Writes the pairs as an encrypted save file made by plistlib + openssl.
void encodeSaveFile(const Pairs& pairs, const std::string& path, const std::string& key);

} // namespace peer

// savetool: reads and writes the game's encrypted save files.
//   savetool [--key KEY] dump FILE
//   savetool [--key KEY] write PLAIN.plist FILE
//   savetool [--key KEY] enc TEXT
//   savetool [--key KEY] dec TEXT
// "--" ends the options, for a TEXT that starts with "--".
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "SaveToolCommands.h"

namespace {

constexpr int kUsageError = 2;

int usage(const std::string& problem) {
    if (!problem.empty()) std::cerr << "savetool: " << problem << "\n";
    std::cerr << "usage: savetool [--key KEY] dump FILE\n"
                 "       savetool [--key KEY] write PLAIN.plist FILE\n"
                 "       savetool [--key KEY] enc TEXT\n"
                 "       savetool [--key KEY] dec TEXT\n"
                 "KEY is the 16-character save-file key (default: the build's key).\n";
    return kUsageError;
}

// Paths on the command line are taken as the user means them, not as resource names.
std::string absolute(const std::string& path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.lexically_normal().string();
}

} // namespace

int main(int argc, char** argv) {
    std::string key = settings::kSaveFileKey;
    std::vector<std::string> words;
    bool optionsEnded = false; // after "--" every word is an argument, even "--key"
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (optionsEnded) {
            words.push_back(word);
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word == "--key") {
            if (i + 1 >= argc) return usage("--key needs a value");
            key = argv[++i];
        } else if (word == "--help" || word == "-h") {
            return usage("");
        } else {
            words.push_back(word);
        }
    }
    if (words.empty()) return usage("no command given");
    const std::string& command = words[0];
    std::size_t arguments = words.size() - 1;
    if (command == "dump" && arguments == 1) return savetool::dump(absolute(words[1]), key, std::cout, std::cerr);
    if (command == "write" && arguments == 2)
        return savetool::write(absolute(words[1]), absolute(words[2]), key, std::cerr);
    if (command == "enc" && arguments == 1) return savetool::encryptText(words[1], key, std::cout, std::cerr);
    if (command == "dec" && arguments == 1) return savetool::decryptText(words[1], key, std::cout, std::cerr);
    return usage("unknown command or wrong number of arguments: " + command);
}

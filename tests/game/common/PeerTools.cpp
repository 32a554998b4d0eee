/*
 * Hands data to child processes and collects their answers from stdout or from an output file.
 * Input bytes go into a TempDir first, and paths and scripts are quoted into one shell line that
 * ends up in run. The helpers here call it through runChecked, which turns a failed command into
 * an exception. A TempDir is removed when its helper returns, so results are read before that.
 * Save files pass through save_peer.py with a JSON array of pairs as the middle form, which keeps
 * order and repeated keys.
 */
#include "PeerTools.h"

#include <cjson/cJSON.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace peer {
namespace {

const std::string kSavePeer = std::string(BUBBLE_SOURCE_DIR) + "/tests/game/common/save_peer.py";

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The unsigned type keeps bytes above 0x7f from giving a negative index. Each byte yields two
    // digits: 0x0a becomes "0a", 0xaf becomes "af".
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string runChecked(const std::string& command) {
    CommandResult result = run(command);
    // Status -1 also lands here, so a pipe that could not be opened or a child ended by a signal
    // throws as well.
    if (result.status != 0) throw std::runtime_error("peer command failed: " + command);
    return result.output;
}

// Runs a Python script on a file holding `input`; what it prints.
std::string pythonOnFile(const std::string& script, const std::string& input) {
    TempDir dir;
    writeBytes(dir.file("in"), input);
    return runChecked("python3 -c " + quote(script) + " " + quote(dir.file("in")));
}

} // namespace

CommandResult run(const std::string& command) {
    CommandResult result;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    // The result still holds its default status of -1.
    if (!pipe) return result;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
    // The output is drained before pclose waits, since a child blocked on a full pipe would not
    // finish. pclose returns a wait status, from which the exit code must be extracted.
    int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string quote(const std::string& text) {
    std::string out = "'";
    // A single quote cannot be escaped inside single quotes, so the word is closed, an escaped
    // quote added and the word reopened: it's becomes 'it'\''s'.
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bubble-state-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and pattern
    // then holds the real name.
    if (!::mkdtemp(&pattern[0])) throw std::runtime_error("mkdtemp failed");
    path_ = pattern + "/";
}

TempDir::~TempDir() {
    // The error_code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// A file that cannot be opened reads as an empty string.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string opensslCbc(const std::string& bytes, const std::string& key, const std::string& iv, bool decrypt) {
    TempDir dir;
    writeBytes(dir.file("in"), bytes);
    // A 16-byte key selects aes-128, a 32-byte key aes-256. With -nopad, padding is the caller's
    // business: decrypted output still contains it.
    runChecked("openssl enc -aes-" + std::to_string(key.size() * 8) + "-cbc -nopad" + (decrypt ? " -d" : "") +
               " -K " + hex(key) + " -iv " + hex(iv) + " -in " + quote(dir.file("in")) + " -out " +
               quote(dir.file("out")));
    return readBytes(dir.file("out"));
}

// In the script, f counts the characters from whole three-byte groups. For 54 bytes f is 72, so
// the full line gets its own line feed and the final one follows; for 53 bytes f is 68, so only
// the final one is written.
std::string pythonBase64Lines(const std::string& bytes) {
    return pythonOnFile("import base64,sys\n"
                        "d=open(sys.argv[1],'rb').read()\n"
                        "e=base64.b64encode(d).decode()\n"
                        "f=len(d)//3*4\n"
                        "o=''.join(e[i:i+72]+('\\n' if i+72<=f else '') for i in range(0,len(e),72))\n"
                        "sys.stdout.write(o+'\\n')\n",
                        bytes);
}

// The filter strips '=' too, so padding is rebuilt from the length: 6 characters get two '=', 8
// get none.
std::string pythonBase64Decode(const std::string& text) {
    return pythonOnFile("import base64,re,sys\n"
                        "t=re.sub(rb'[^A-Za-z0-9+/]',b'',open(sys.argv[1],'rb').read())\n"
                        "t+=b'='*(-len(t)%4)\n"
                        "sys.stdout.buffer.write(base64.b64decode(t))\n",
                        text);
}

Pairs decodeSaveFile(const std::string& path, const std::string& key) {
    std::string json = runChecked("python3 " + quote(kSavePeer) + " decode " + quote(path) + " " + quote(key));
    Pairs pairs;
    cJSON* root = cJSON_Parse(json.c_str());
    if (!root) throw std::runtime_error("peer printed no JSON: " + json);
    for (int i = 0; i < cJSON_GetArraySize(root); ++i) {
        cJSON* pair = cJSON_GetArrayItem(root, i);
        // The strings belong to the JSON tree, so they are copied into pairs before cJSON_Delete
        // frees it.
        pairs.emplace_back(cJSON_GetArrayItem(pair, 0)->valuestring, cJSON_GetArrayItem(pair, 1)->valuestring);
    }
    cJSON_Delete(root);
    return pairs;
}

void encodeSaveFile(const Pairs& pairs, const std::string& path, const std::string& key) {
    cJSON* root = cJSON_CreateArray();
    for (const auto& pair : pairs) {
        cJSON* item = cJSON_CreateArray();
        cJSON_AddItemToArray(item, cJSON_CreateString(pair.first.c_str()));
        cJSON_AddItemToArray(item, cJSON_CreateString(pair.second.c_str()));
        // Adding an item passes ownership to its parent, so deleting root frees the whole tree.
        // The printed text is a separate allocation with its own free.
        cJSON_AddItemToArray(root, item);
    }
    char* json = cJSON_PrintUnformatted(root);
    TempDir dir;
    writeBytes(dir.file("pairs.json"), json);
    cJSON_free(json);
    cJSON_Delete(root);
    runChecked("python3 " + quote(kSavePeer) + " encode " + quote(dir.file("pairs.json")) + " " + quote(path) +
               " " + quote(key));
}

} // namespace peer

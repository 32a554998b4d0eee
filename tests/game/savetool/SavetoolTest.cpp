// The real savetool binary on real profiles, checked with Python's plistlib and the openssl
// command.
#include <gtest/gtest.h>

#include <string>

#include "BuildSettings.h"
#include "Common/CounterMask.h"
#include "Common/VariableBank.h"
#include "PeerTools.h"
#include "engine/FileUtils.h"

namespace {

// Runs the built savetool through a shell on files in a temporary directory and checks its exit
// status, output and written files against plistlib, openssl and the game's own profile class. The
// fixture makes that directory the game's writable path, so VariableBank and the tool work on the
// same profile file. A test puts its input in place, calls tool(), and looks at the status before
// it uses the output.
const std::string kKey = settings::kSaveFileKey;
// Letters and digits only, so it can also stand unquoted on a command line.
const std::string kOtherKey = "AnotherKey123456";

struct ToolResult {
    int status;
    std::string out;
    std::string err;
};

class Savetool : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance().setWritablePath(dir.path()); }

    // The arguments reach the shell as written, so a caller quotes paths and texts itself. The
    // redirection empties the stderr file at the start of a run, so err holds the messages of this
    // run alone; it has to be read after the run ends.
    ToolResult tool(const std::string& arguments) const {
        peer::CommandResult result =
            peer::run(peer::quote(SAVETOOL_PATH) + " " + arguments + " 2>" + peer::quote(dir.file("stderr")));
        return {result.status, result.output, peer::readBytes(dir.file("stderr"))};
    }
    // Python's plistlib reading a plain property list printed by the tool, as "key=value" lines.
    static std::string plistlibEntries(const std::string& xml) {
        // A separate directory, since tests keep a plain.plist of their own in dir.
        peer::TempDir scratch;
        peer::writeBytes(scratch.file("plain.plist"), xml);
        // Entries come out in the file's order, which lets a caller check positions. A value that
        // is not a string makes the Python join fail before anything is printed, so the result is
        // then empty.
        return peer::run("python3 -c " +
                         peer::quote("import plistlib,sys\n"
                                     "d=plistlib.load(open(sys.argv[1],'rb'))\n"
                                     "sys.stdout.write(''.join(k+'='+v+'\\n' for k,v in d.items()))\n") +
                         " " + peer::quote(scratch.file("plain.plist")))
            .output;
    }

    std::string profilePath() const { return dir.file("variable_info_file.plist"); }
    peer::TempDir dir;
};

TEST_F(Savetool, RoundTripsARealProfile) {
    auto profile = engine::adopt(new VariableBank());
    profile->setCoins(4321);
    profile->setDateSaved("2026-12-21");
    // Stars come first, then the level: this is stored as level_star_12=3, in the separate star
    // file dumped at the end.
    profile->setBestStarsInLevel(3, 12);
    ASSERT_TRUE(profile->saveInfoToFile());

    ToolResult dumped = tool("dump " + peer::quote(profilePath()));
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    std::string entries = plistlibEntries(dumped.out);
    // Position 0 demands that these two entries lead the file. Coins are stored masked, so the
    // dump shows the masked form of 4321 and not the number itself.
    EXPECT_EQ(entries.find("maxLevel=1\ncoins=" + std::to_string(counter_mask::apply(4321)) + "\n"), 0u) << entries;
    EXPECT_NE(entries.find("\ndateSaved=2026-12-21\n"), std::string::npos);
    EXPECT_NE(entries.find("\nisWechatClicked=false\n"), std::string::npos);

    // Plain back to encrypted: the very same bytes, which the game loads.
    peer::writeBytes(dir.file("plain.plist"), dumped.out);
    ToolResult written = tool("write " + peer::quote(dir.file("plain.plist")) + " " + peer::quote(dir.file("copy.plist")));
    ASSERT_EQ(written.status, 0) << written.err;
    // Holds only while write keeps the order of the entries and encrypting the same text twice
    // gives the same result.
    EXPECT_EQ(peer::readBytes(dir.file("copy.plist")), peer::readBytes(profilePath()));

    ToolResult stars = tool("dump " + peer::quote(dir.file("levelstars_info_file.plist")));
    ASSERT_EQ(stars.status, 0) << stars.err;
    EXPECT_EQ(plistlibEntries(stars.out), "level_star_12=3\n");
}

TEST_F(Savetool, WritesAPlainPlistMadeByPlistlibThatTheGameLoads) {
    // The values are strings because write refuses an integer. plistlib.dump sorts the keys, hence
    // the order coins, isRated, maxLevel in the expected pairs.
    peer::run("python3 -c " +
              peer::quote("import plistlib,sys\n"
                          "plistlib.dump({'coins': sys.argv[2], 'maxLevel': '42', 'isRated': 'true'},"
                          " open(sys.argv[1], 'wb'))\n") +
              " " + peer::quote(dir.file("plain.plist")) + " " + std::to_string(counter_mask::apply(2500)));
    ToolResult written = tool("write " + peer::quote(dir.file("plain.plist")) + " " + peer::quote(profilePath()));
    ASSERT_EQ(written.status, 0) << written.err;

    auto profile = engine::adopt(new VariableBank());
    profile->resetInfoFromFile();
    EXPECT_EQ(profile->getCoins(), 2500);
    EXPECT_EQ(profile->getMaxLevel(), 42);
    EXPECT_TRUE(profile->getIsRated());
    const peer::Pairs expected = {{"coins", std::to_string(counter_mask::apply(2500))}, {"isRated", "true"},
                                  {"maxLevel", "42"}};
    // No --key was given, so this also ties the tool's default key to the game's.
    EXPECT_EQ(peer::decodeSaveFile(profilePath(), kKey), expected);
}

TEST_F(Savetool, EncAndDecAgreeWithOpensslForEitherKey) {
    for (const std::string& key : {kKey, kOtherKey}) {
        // Ten characters; six zero bytes bring them to the 16 of one cipher block.
        const std::string text = "2026-12-22";
        std::string expected =
            peer::pythonBase64Lines(peer::opensslCbc(text + std::string(6, '\0'), key, key, false));
        ToolResult enc = tool("--key " + peer::quote(key) + " enc " + peer::quote(text));
        ASSERT_EQ(enc.status, 0) << enc.err;
        EXPECT_EQ(enc.out, expected);
        // Here --key follows the text, while enc had it in front: both places must work. The zero
        // bytes added for encryption must be gone from the answer.
        ToolResult dec = tool("dec " + peer::quote(expected) + " --key " + peer::quote(key));
        ASSERT_EQ(dec.status, 0) << dec.err;
        EXPECT_EQ(dec.out, text + "\n");
    }
    // After -- the word --key is plain text, not an option that lacks its value.
    ToolResult dashed = tool("enc -- --key");
    ASSERT_EQ(dashed.status, 0);
    EXPECT_EQ(tool("dec " + peer::quote(dashed.out)).out, "--key\n");
}

TEST_F(Savetool, FilesOfAnotherKeyNeedThatKey) {
    // dump shows stored values as they are, so 946 comes back unchanged, with no mask undone.
    peer::encodeSaveFile({{"coins", "946"}}, profilePath(), kOtherKey);
    ToolResult wrong = tool("dump " + peer::quote(profilePath()));
    EXPECT_EQ(wrong.status, 1);
    EXPECT_EQ(wrong.out, "");
    EXPECT_NE(wrong.err.find("another key"), std::string::npos) << wrong.err;

    ToolResult right = tool("--key " + kOtherKey + " dump " + peer::quote(profilePath()));
    ASSERT_EQ(right.status, 0) << right.err;
    EXPECT_EQ(plistlibEntries(right.out), "coins=946\n");
    EXPECT_EQ(tool("dec " + peer::quote(peer::readBytes(profilePath()).substr(0, 10))).status, 1);
}

// Every refusal: non-zero, a message on stderr, nothing on stdout, no file written or changed.
TEST_F(Savetool, ClearErrorsAndNothingWritten) {
    peer::writeBytes(dir.file("garbage.plist"), "\x01\x02 not xml");
    peer::writeBytes(dir.file("array.plist"),
                     "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>");
    peer::writeBytes(dir.file("number.plist"),
                     "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>coins</key><integer>5</integer>"
                     "</dict></plist>");
    peer::writeBytes(dir.file("long.plist"), "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>k</key><string>" +
                                                 std::string(1009, 'x') + "</string></dict></plist>");
    peer::writeBytes(dir.file("target.plist"), "old contents");
    const std::string target = " " + peer::quote(dir.file("target.plist"));

    struct Case { std::string arguments; int status; };
    // Status 1 is for a well-formed command that fails on its input or key; 2 is for a command
    // line that cannot be understood, such as a missing operand, one too many, or --key without a
    // value.
    const Case cases[] = {
        {"dump " + peer::quote(dir.file("missing.plist")), 1},
        {"dump " + peer::quote(dir.file("garbage.plist")), 1},
        {"dump " + peer::quote(dir.file("array.plist")), 1},
        {"dump " + peer::quote(dir.path()), 1},
        {"write " + peer::quote(dir.file("missing.plist")) + target, 1},
        {"write " + peer::quote(dir.file("garbage.plist")) + target, 1},
        {"write " + peer::quote(dir.file("number.plist")) + target, 1},
        {"write " + peer::quote(dir.file("long.plist")) + target, 1},
        {"--key short enc text", 1},
        {"dec " + peer::quote("!!!not a cipher text!!!"), 1},
        {"", 2},
        {"frobnicate x", 2},
        {"dump", 2},
        {"enc a b", 2},
        {"enc x --key", 2},
    };
    for (const Case& c : cases) {
        ToolResult result = tool(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments;
        EXPECT_EQ(result.out, "") << c.arguments;
        EXPECT_FALSE(result.err.empty()) << c.arguments;
    }
    // One look after the loop covers the four refused writes aimed at this file; it has to come
    // before the successful write below.
    EXPECT_EQ(peer::readBytes(dir.file("target.plist")), "old contents");
    peer::writeBytes(dir.file("valid.plist"), "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>coins</key>"
                                              "<string>946</string></dict></plist>");
    ToolResult noDirectory = tool("write " + peer::quote(dir.file("valid.plist")) + " " +
                                  peer::quote(dir.file("no/such/dir/out.plist")));
    EXPECT_EQ(noDirectory.status, 1);
    EXPECT_NE(noDirectory.err.find("cannot write"), std::string::npos);
    EXPECT_EQ(tool("write " + peer::quote(dir.file("valid.plist")) + target).status, 0);
    EXPECT_NE(peer::readBytes(dir.file("target.plist")), "old contents");
}

} // namespace

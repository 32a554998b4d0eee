// The list rules on small lists: installed apps left out, the first forced app wins, one app
// is chosen without touching the generator, the records' file names, wrong member types.
#include <cjson/cJSON.h>

#include <cstdlib>
#include <fstream>

#include "RecommendFixture.h"
#include "engine/FileUtils.h"

namespace recommend_test {
namespace {

struct ListCase {
    const char* what;
    const char* json;
    std::set<std::string> installed;
    std::vector<std::string> aids; // the records' "aid", in order; {"<none>"}: no infoDict
};

// All rows run on one manager, so each also checks that a list replaces the one before: "no apps
// member" must end without a dictionary although the rows above it built one.
TEST_F(RecommendFixture, ListRulesBuildTheRecords) {
    // In the fourth row com.a is forced but installed, so it drops out first; com.b is not forced
    // and com.c is, which leaves com.c alone. In the fifth, the text "11" and the number 1 both
    // fail to force, so both apps stay.
    const ListCase cases[] = {
        {"all installed", R"({"apps":[{"aid":"com.a","i":"a.png"},{"aid":"com.b","i":"b.png"}]})",
         {"com.a", "com.b"}, {}},
        {"some installed", R"({"apps":[{"aid":"com.a","i":"a.png"},{"aid":"com.b","i":"b.png"}]})", {"com.a"},
         {"com.b"}},
        {"second forced wins over a forced third",
         R"({"apps":[{"aid":"com.a","i":"a.png"},{"aid":"com.b","fr":"1","i":"b.png"},{"aid":"com.c","fr":"1","i":"c.png"}]})",
         {}, {"com.b"}},
        {"an installed forced app does not win",
         R"({"apps":[{"aid":"com.a","fr":"1","i":"a.png"},{"aid":"com.b","i":"b.png"},{"aid":"com.c","fr":"1","i":"c.png"}]})",
         {"com.a"}, {"com.c"}},
        {"fr must be exactly 1", R"({"apps":[{"aid":"com.a","fr":"11","i":"a.png"},{"aid":"com.b","fr":1,"i":"b.png"}]})",
         {}, {"com.a", "com.b"}},
        {"no apps member", R"({"url":"http://x/"})", {}, {"<none>"}},
        {"apps not an array", R"({"apps":{"aid":"com.a"}})", {}, {"<none>"}},
        {"unsafe icon names are left out",
         R"({"apps":[{"aid":"x1","i":"../variable_info_file.plist"},{"aid":"x2","i":".."},{"aid":"x3","i":"a\\b.png"},
                     {"aid":"x4","i":""},{"aid":"x5","i":"http://h/dir/"},{"aid":"x6","i":"recommend_kv.json"},
                     {"aid":"ok","i":"http://h/d/ok.png"}]})",
         {}, {"ok"}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for every row, before the list is built: a leftover {"com.a"} from the fourth
        // row would remove com.a from the fifth.
        recording::setInstalledApps(c.installed);
        cJSON* root = cJSON_Parse(c.json);
        ASSERT_NE(root, nullptr);
        manager->createRecommendInfo(root);
        // The tree goes before the records are read, so they must not point into its strings.
        cJSON_Delete(root);
        std::vector<std::string> aids;
        if (!manager->getInfoDict())
            aids.push_back("<none>");
        else
            for (engine::Dictionary* record : apps(manager)) aids.push_back(text(record, "aid"));
        EXPECT_EQ(aids, c.aids);
    }
}

TEST_F(RecommendFixture, RecordsCarryTheTextsAndTheirFileNames) {
    cJSON* root = cJSON_Parse(
        R"({"url":"http://cdn.example/img/","apps":[
              {"aid":"com.a","fr":"0","i":"http://h/icons/a.png","p":"http://h/posters/pa.jpg"},
              {"aid":5,"fr":null,"i":"b.png","p":""},
              {"aid":"com.c","i":"c.png","p":"../../etc/passwd"}]})");
    ASSERT_NE(root, nullptr);
    manager->createRecommendInfo(root);
    cJSON_Delete(root);
    EXPECT_EQ(manager->getImageBaseUrl(), "http://cdn.example/img/");
    // These are plain pointers that keep nothing alive, so they are read only before the second
    // list below replaces the records.
    const std::vector<engine::Dictionary*> records = apps(manager);
    ASSERT_EQ(records.size(), 3u);
    // The vectors compare in order, so an added, lost or moved key fails here.
    EXPECT_EQ(records[0]->allKeys(), (std::vector<std::string>{"aid", "force_recommend", "iconUrl", "posterUrl",
                                                               "iconFileName", "posterFileName"}));
    EXPECT_EQ(text(records[0], "force_recommend"), "0");
    EXPECT_EQ(text(records[0], "iconUrl"), "http://h/icons/a.png");
    // The file name is the part after the last slash, put straight behind the directory, which
    // already ends in a slash.
    EXPECT_EQ(text(records[0], "iconFileName"), writable() + "a.png");
    EXPECT_EQ(text(records[0], "posterFileName"), writable() + "pa.jpg");
    EXPECT_EQ(text(records[1], "aid"), "") << "a member that is not text counts as empty";
    EXPECT_EQ(text(records[1], "force_recommend"), "");
    EXPECT_EQ(text(records[1], "iconFileName"), writable() + "b.png") << "no slash: the whole address";
    EXPECT_EQ(text(records[1], "posterFileName"), "") << "no poster";
    // The last part here is "passwd", which has no picture ending. A bad poster name only empties
    // this field, while a bad icon name drops the whole app.
    EXPECT_EQ(text(records[2], "posterFileName"), "") << "an unsafe poster name is never written";

    // The same manager still holds the prefix of the first list, so this list has to reset it.
    root = cJSON_Parse(R"({"apps":[]})");
    manager->createRecommendInfo(root);
    cJSON_Delete(root);
    EXPECT_EQ(manager->getImageBaseUrl(), "") << "a list without a prefix has none";
}

TEST_F(RecommendFixture, OneAppIsChosenWithoutTheGeneratorSeveralReseedFromTheClock) {
    // The picture is on disk before the call, so it can be reported at once without stepping
    // frames. The temporary stream closes at the end of the statement, which flushes the bytes.
    std::ofstream(writable() + "one.png", std::ios::binary) << pngBytes(4, 4);
    writeCache(R"({"apps":[{"aid":"com.one","i":"http://h/one.png","p":""}]})");
    srand48(77);
    manager->nextRecommend(RecommandImageIcon, nullptr);
    // Seeding with 77 again must repeat this draw. A draw or a reseeding inside nextRecommend
    // would have moved the sequence on.
    const long next = lrand48();
    srand48(77);
    EXPECT_EQ(next, lrand48()) << "one app does not touch the generator";
    ASSERT_EQ(delegate.pictures.size(), 1u);
    EXPECT_EQ(delegate.pictures[0], std::make_pair(RecommandImageIcon, std::string("com.one")));

    // Any of the three may be chosen, so all three pictures must be stored.
    for (const char* name : {"a.png", "b.png", "c.png"}) std::ofstream(writable() + name, std::ios::binary) << pngBytes(4, 4);
    writeCache(R"({"apps":[{"aid":"a","i":"a.png"},{"aid":"b","i":"b.png"},{"aid":"c","i":"c.png"}]})");
    delegate.pictures.clear();
    manager->nextRecommend(RecommandImageIcon, nullptr);
    // Drawn before the test seeds again, as it has to be the draw that follows the manager's own.
    const long afterChoice = lrand48();
    srand48(1766491200); // the fixed clock
    const char* expected[] = {"a", "b", "c"};
    // Repeats the choice: seed with the clock, draw once, take the remainder. A draw of 7 would
    // give 7 % 3 = 1, the app "b". The next draw must then equal afterChoice, which shows that the
    // manager drew exactly once.
    const std::string chosen = expected[lrand48() % 3];
    ASSERT_EQ(delegate.pictures.size(), 1u);
    EXPECT_EQ(delegate.pictures[0].second, chosen);
    EXPECT_EQ(afterChoice, lrand48()) << "the reseeding carries on into later draws";

    delegate.pictures.clear();
    manager->nextRecommend(RecommandImageNone, nullptr);
    EXPECT_TRUE(delegate.pictures.empty()) << "type 2 refreshes the list only";
    EXPECT_EQ(apps(manager).size(), 3u);
}

// A long list (30 000 apps, under the size cap) keeps only its first 100 apps that can be shown:
// an unsafe one does not count, a forced one further down is never looked at. A changed cache
// is read again.
TEST_F(RecommendFixture, ALongListKeepsItsFirstHundredShowableApps) {
    // If this unsafe entry counted towards the hundred, the last record would be a98 instead of
    // a99.
    std::string body = R"({"apps":[{"aid":"unsafe","i":".."})";
    // App a150 is forced but lies beyond the hundredth showable one; were it looked at, it would
    // win and leave a single record.
    for (int k = 0; k < 30000; ++k)
        body += ",{\"aid\":\"a" + std::to_string(k) + "\",\"i\":\"" + std::to_string(k) + ".png\"" +
                (k == 150 ? ",\"fr\":\"1\"" : "") + "}";
    body += "]}";
    // Keeps the test on the limit of apps, not on the limit of bytes.
    ASSERT_LT(body.size(), RecommendManage::kMaxListBytes);
    writeCache(body);
    // Repeated calls on an unchanged cache must give the same hundred, with nothing appended.
    for (int start = 0; start < 3; ++start) {
        manager->nextRecommend(RecommandImageNone, nullptr);
        const std::vector<engine::Dictionary*> records = apps(manager);
        ASSERT_EQ(records.size(), 100u);
        EXPECT_EQ(text(records.front(), "aid"), "a0");
        EXPECT_EQ(text(records.back(), "aid"), "a99");
    }
    writeCache(R"({"apps":[{"aid":"z","i":"z.png"}]})");
    manager->nextRecommend(RecommandImageNone, nullptr);
    ASSERT_EQ(apps(manager).size(), 1u);
    EXPECT_EQ(text(apps(manager).front(), "aid"), "z");
}

TEST(PictureNames, OnlyPlainPictureNamesInTheWritableDirectory) {
    struct Case {
        const char* name;
        bool ok;
    };
    // The ending is matched without regard to case, and ".png" fails because nothing stands before
    // it. In "bell\x07.png" the dot ends the hex escape.
    const Case cases[] = {
        {"icon.png", true},           {"Poster.JPG", true},         {"a-b_c.jpeg", true},
        {"", false},                  {".", false},                 {"..", false},
        {"a\\b.png", false},          {"a/b.png", false},           {"bad\tname.png", false},
        {"bell\x07.png", false},      {"x.png\x7f", false},         {".png", false},
        {"variable_info_file.plist", false}, {"recommend_kv.json", false}, {"UserDefault.xml", false},
        {"icon.gif", false},          {"icon", false},
    };
    for (const Case& c : cases) EXPECT_EQ(RecommendManage::isSafePictureName(c.name), c.ok) << c.name;
    // The ending counts towards the length: 96 + 4 = 100 characters pass, 97 + 4 = 101 do not.
    EXPECT_TRUE(RecommendManage::isSafePictureName(std::string(96, 'a') + ".png"));
    EXPECT_FALSE(RecommendManage::isSafePictureName(std::string(97, 'a') + ".png"));
    EXPECT_EQ(RecommendManage::lastPathPart("http://h/a/b.png"), "b.png");
    EXPECT_EQ(RecommendManage::lastPathPart("b.png"), "b.png");
    // A trailing slash gives an empty name, which the table above rejects; that is why app x5 is
    // left out of its list.
    EXPECT_EQ(RecommendManage::lastPathPart("http://h/a/"), "");
}

} // namespace
} // namespace recommend_test

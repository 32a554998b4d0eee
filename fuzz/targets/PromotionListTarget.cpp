// The promotion list: a body the cache accepts is a list the game can use; whatever the list
// holds, every picture it may download goes to a plain picture name right in the writable
// directory, and a forced app is the only one offered.
#include <cjson/cJSON.h>

#include "FuzzTarget.h"
#include "Recommend/RecommendManage.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"

namespace {

std::string textOf(const engine::Dictionary* record, const char* key) {
    const engine::String* value = record->valueForKey(key);
    return value ? value->text() : std::string();
}

// `path` is `dir` followed by a name the downloads may use.
bool isPictureInDirectory(const std::string& path, const std::string& dir) {
    return path.compare(0, dir.size(), dir) == 0 && RecommendManage::isSafePictureName(path.substr(dir.size()));
}

void setUp() { fuzz::bootEngine(); }

void run(const uint8_t* data, std::size_t size) {
    const std::string body = fuzz::text(data, size);
    const bool cacheable = RecommendManage::isListBody(body);
    cJSON* root = cJSON_ParseWithLength(body.data(), body.size());
    FUZZ_EXPECT(root || !cacheable);
    if (!root) return;
    engine::AutoreleasePool pool;
    RecommendManage* manager = RecommendManage::sharedIcon();
    manager->createRecommendInfo(root);
    cJSON_Delete(root);
    engine::Dictionary* info = manager->getInfoDict();
    if (cacheable) FUZZ_EXPECT(info != nullptr);
    if (info) {
        const auto* apps = dynamic_cast<const engine::Array*>(info->objectForKey("apps"));
        FUZZ_EXPECT(apps != nullptr);
        const std::string dir = engine::FileUtils::getInstance().getWritablePath();
        bool forced = false;
        for (const engine::RefPtr<engine::Ref>& item : apps->items()) {
            const auto* record = dynamic_cast<const engine::Dictionary*>(item.get());
            FUZZ_EXPECT(record != nullptr);
            FUZZ_EXPECT(isPictureInDirectory(textOf(record, "iconFileName"), dir));
            const std::string poster = textOf(record, "posterFileName");
            FUZZ_EXPECT(poster.empty() || isPictureInDirectory(poster, dir));
            forced = forced || textOf(record, "force_recommend") == "1";
        }
        if (forced) FUZZ_EXPECT(apps->count() == 1);
    }
    manager->setInfoDict(nullptr);
}

} // namespace

BUBBLE_FUZZ_TARGET(promotion_list, setUp, run)

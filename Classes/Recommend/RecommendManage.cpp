#include "Recommend/RecommendManage.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "BriagePlatform.h"
#include "BuildSettings.h"
#include "Common/CommonFunction.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/MediaCodecs.h"

void RecommendManageDelegate::nextRecommendSuccess(RecommandImageType, engine::Dictionary*) {}
void RecommendManageDelegate::jsonDownloadSuccess() {}

namespace {

const char* const kListPath = "/rmd/recommend_android.txt";
const char* const kListTag = "GET_JSON";

// A member's text; missing or not a string counts as the empty text.
std::string textMember(const cJSON* object, const char* name) {
    // The lookup returns null for a missing member, and also when the object is null or has no
    // members, so each of these cases ends as the empty text.
    const cJSON* item = cJSON_GetObjectItem(object, name);
    return cJSON_IsString(item) && item->valuestring ? item->valuestring : "";
}

bool endsWithPictureExtension(const std::string& name) {
    std::string lower(name);
    // The characters go through as unsigned char because tolower() is undefined for negative
    // values other than EOF, which bytes above 0x7f would be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* extension : {".png", ".jpg", ".jpeg"}) {
        const std::string ext(extension);
        // The comparison is strict, so a name that consists of the extension alone, such as
        // ".png", is refused.
        if (lower.size() > ext.size() && lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0) return true;
    }
    return false;
}

std::string textOf(engine::Dictionary* record, const char* key) {
    const engine::String* text = record ? record->valueForKey(key) : nullptr;
    return text ? text->text() : std::string();
}

// A picture downloaded before is ready to show when it is within the shown size (one kept by
// an older build may not be).
bool isReadyPicture(const std::string& file) {
    return engine::FileUtils::getInstance().isFileExist(file) &&
           RecommendManage::isWithinShownSize(CommonFunction::readFile(file), file);
}

} // namespace

RecommendManage* RecommendManage::sharedIcon() {
    static RecommendManage* manager = new RecommendManage();
    return manager;
}

RecommendManage* RecommendManage::sharedPoster() {
    // This is a separate object, so its delegate, its list and its set of running downloads are
    // not shared with sharedIcon().
    static RecommendManage* manager = new RecommendManage();
    return manager;
}

RecommendManage::RecommendManage() : serverUrl(settings::kServerUrl) {}

std::string RecommendManage::lastPathPart(const std::string& address) {
    const std::size_t slash = address.rfind('/');
    // An address ending in a slash gives an empty name, and "a/x.png?v=2" gives "x.png?v=2";
    // isSafePictureName() refuses both.
    return slash == std::string::npos ? address : address.substr(slash + 1);
}

bool RecommendManage::isWithinShownSize(const std::string& bytes, const std::string& what) {
    uint32_t width = 0, height = 0;
    if (!engine::pictureHeaderSize(bytes, width, height)) {
        engine::log("promotion picture %s: no picture header; not kept", what.c_str());
        return false;
    }
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        engine::log("promotion picture %s: %u x %u pixels is larger than %u per side; not kept", what.c_str(), width,
                    height, kMaxPictureSide);
        return false;
    }
    return true;
}

bool RecommendManage::isSafePictureName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > kMaxFileNameLength) return false;
    // Reading the bytes as unsigned lets the non-ASCII bytes of a UTF-8 name pass. As signed
    // values they would be negative and count as below 0x20.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    return endsWithPictureExtension(name);
}

bool RecommendManage::isListBody(const std::string& body) {
    if (body.empty() || body.size() > kMaxListBytes) return false;
    // A failed parse gives null, which the cJSON calls below accept, so broken text simply ends as
    // false without a branch of its own.
    cJSON* root = cJSON_ParseWithLength(body.data(), body.size());
    const cJSON* url = cJSON_GetObjectItem(root, "url");
    const bool ok = cJSON_IsObject(root) && cJSON_IsArray(cJSON_GetObjectItem(root, "apps")) &&
                    (!url || cJSON_IsString(url));
    // The members looked at above belong to this tree, so the result has to be worked out before
    // it is freed.
    cJSON_Delete(root);
    return ok;
}

void RecommendManage::requestRecommendInfo() {
    if (serverUrl.empty()) return; // no server configured: the cached list, if any, serves
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(serverUrl + kListPath + "?m=" + std::to_string(static_cast<long>(engine::Clock::now())));
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setTag(kListTag);
    request->setTarget(this);
    request->setResponseCallback([this](engine::HttpClient*, engine::HttpResponse* response) { onListCompleted(response); });
    engine::HttpClient::getInstance().send(request);
}

void RecommendManage::onListCompleted(engine::HttpResponse* response) {
    if (!response || !response->isSucceed()) return;
    if (response->getHttpRequest()->getTag() != kListTag) return;
    const std::string body = response->getResponseDataString();
    // Only a list of the expected shape replaces the cache: the previous one keeps serving.
    if (!isListBody(body)) return;
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + kCacheFileName;
    // The delegate is told only after the file has been written, since its answer to the news is
    // to have that same file read again.
    if (!engine::writeFileAtomically(path, body)) return;
    if (delegate) delegate->jsonDownloadSuccess();
}

RecommendManage::ListedApps RecommendManage::readListedApps(const cJSON* root) {
    ListedApps list;
    list.imageBaseUrl = textMember(root, "url");
    const cJSON* apps = cJSON_GetObjectItem(root, "apps");
    list.hasApps = cJSON_IsArray(apps);
    if (!list.hasApps) return list;
    // Walked by the array's links (an index into a cJSON array walks it from its start); a
    // list can be long, but only the first kMaxListedApps apps that could be shown are kept.
    const cJSON* app = nullptr;
    cJSON_ArrayForEach(app, apps) {
        ListedApp listed{textMember(app, "aid"), textMember(app, "fr"), textMember(app, "i"), textMember(app, "p")};
        // An icon that could only be written under an unsafe name can never be shown: the app
        // is left out, so another one can be chosen.
        if (!isSafePictureName(lastPathPart(listed.iconUrl))) continue;
        list.apps.push_back(std::move(listed));
        if (list.apps.size() == kMaxListedApps) break;
    }
    return list;
}

void RecommendManage::buildRecommendInfo(const ListedApps& listed) {
    // The prefix belongs to this list: a list without one must not inherit an older list's.
    imageBaseUrl = listed.imageBaseUrl;
    if (!listed.hasApps) {
        infoDict = nullptr;
        return;
    }
    infoDict = engine::Dictionary::create();
    const std::string writable = engine::FileUtils::getInstance().getWritablePath();
    engine::Array* list = engine::Array::create();
    for (const ListedApp& app : listed.apps) {
        if (BriagePlatform::isAppInstalled(app.aid.c_str())) continue;
        engine::Dictionary* record = engine::Dictionary::create();
        record->setObject(engine::String::create(app.aid), "aid");
        record->setObject(engine::String::create(app.force), "force_recommend");
        record->setObject(engine::String::create(app.iconUrl), "iconUrl");
        record->setObject(engine::String::create(app.posterUrl), "posterUrl");
        record->setObject(engine::String::create(writable + lastPathPart(app.iconUrl)), "iconFileName");
        const std::string posterName = lastPathPart(app.posterUrl);
        const bool poster = !app.posterUrl.empty() && isSafePictureName(posterName);
        record->setObject(engine::String::create(poster ? writable + posterName : std::string()), "posterFileName");
        if (app.force == "1") {
            list->removeAllObjects();
            list->addObject(record);
            break;
        }
        list->addObject(record);
    }
    infoDict->setObject(list, "apps");
}

void RecommendManage::createRecommendInfo(cJSON* root) { buildRecommendInfo(readListedApps(root)); }

void RecommendManage::nextRecommend(RecommandImageType type, engine::Dictionary* current) {
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + kCacheFileName;
    const std::string cached = CommonFunction::readFile(path);
    if (cached.empty()) {
        requestRecommendInfo();
        return;
    }
    if (cached.size() > kMaxListBytes) return;
    // The cache is parsed once for each text it holds (the start reads it three times); the
    // records are built anew each time, as apps may have been installed meanwhile.
    if (cached != parsedCache) {
        cJSON* root = cJSON_ParseWithLength(cached.data(), cached.size());
        if (!root) return;
        parsedApps = readListedApps(root);
        cJSON_Delete(root);
        parsedCache = cached;
    }
    buildRecommendInfo(parsedApps);
    if (type == RecommandImageNone || !infoDict) return;
    auto* apps = dynamic_cast<engine::Array*>(infoDict->objectForKey("apps"));
    if (!apps || apps->count() == 0) return;
    std::size_t index = 0;
    if (apps->count() > 1) {
        // Reseeding here also changes every later draw of the game's generator.
        srand48(static_cast<long>(engine::Clock::now()));
        index = static_cast<std::size_t>(lrand48()) % apps->count();
    }
    engine::RefPtr<engine::Dictionary> chosen(dynamic_cast<engine::Dictionary*>(apps->objectAtIndex(index)));
    if (!chosen || chosen.get() == current) return;

    const std::string iconFile = textOf(chosen.get(), "iconFileName");
    if (isReadyPicture(iconFile)) {
        if (delegate) delegate->nextRecommendSuccess(RecommandImageIcon, chosen.get());
    } else {
        downloadImagefile(textOf(chosen.get(), "iconUrl"), RecommandImageIcon);
    }
    const std::string posterFile = textOf(chosen.get(), "posterFileName");
    if (!posterFile.empty()) {
        if (isReadyPicture(posterFile)) {
            if (delegate) delegate->nextRecommendSuccess(RecommandImagePoster, chosen.get());
        } else {
            downloadImagefile(textOf(chosen.get(), "posterUrl"), RecommandImagePoster);
        }
    }
}

void RecommendManage::downloadImagefile(const std::string& address, RecommandImageType type) {
    if (address.empty()) return;
    // One transfer per address; with nothing under way (a client shut down drops its requests
    // without completions) the record of earlier ones is stale.
    if (engine::HttpClient::getInstance().unfinishedCount() == 0) downloading.clear();
    // insert() reports false for an address that is already in the set, and the call then ends
    // without a second request.
    if (!downloading.insert(address).second) return;
    engine::HttpRequest* request = engine::HttpRequest::create();
    // The prefix goes only into the request. The set and the callback keep the bare address,
    // because onPictureCompleted() compares it with the addresses stored in the records.
    request->setUrl(imageBaseUrl.empty() ? address : imageBaseUrl + address);
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setTag(type == RecommandImagePoster ? "poster" : "icon");
    request->setTarget(this);
    // The address is captured by value, since the caller's string may be gone when the reply
    // arrives.
    request->setResponseCallback([this, address, type](engine::HttpClient*, engine::HttpResponse* response) {
        onPictureCompleted(address, type, response);
    });
    engine::HttpClient::getInstance().send(request);
}

void RecommendManage::onPictureCompleted(const std::string& address, RecommandImageType type,
                                         engine::HttpResponse* response) {
    downloading.erase(address);
    if (!response || !response->isSucceed()) return;
    const std::string name = lastPathPart(address);
    if (!isSafePictureName(name)) return;
    const std::vector<char>& data = response->getResponseData();
    // Only a picture the game can show is kept: anything else would sit on disk as "ready"
    // and block a later, good download. Its size is judged from its header before any pixel
    // is decoded (a few hundred kilobytes can hold a picture of half a gigabyte).
    const std::string bytes(data.begin(), data.end());
    if (!isWithinShownSize(bytes, address)) return;
    engine::Image picture;
    if (!engine::decodeImage(name, bytes, picture)) return;
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + name;
    if (!CommonFunction::saveImgDataToFile(data.data(), data.size(), path)) return;
    if (!engine::FileUtils::getInstance().isFileExist(path) || !delegate || !infoDict) return;
    auto* apps = dynamic_cast<engine::Array*>(infoDict->objectForKey("apps"));
    if (!apps) return;
    const char* key = type == RecommandImagePoster ? "posterUrl" : "iconUrl";
    for (const engine::RefPtr<engine::Ref>& item : apps->items()) {
        auto* record = dynamic_cast<engine::Dictionary*>(item.get());
        // Matched by the list's own address (the "url" prefix is not part of it).
        if (record && textOf(record, key) == address) {
            delegate->nextRecommendSuccess(type, record);
            return;
        }
    }
}

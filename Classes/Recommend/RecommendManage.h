#pragma once
// Cross-promotion: the list of the maker's other apps from the server, kept in a cache file,
// with the apps already installed left out; one app is chosen (the first forced one, else at
// random) and its pictures are downloaded once into the writable directory. Everything that
// comes from the server is treated as untrusted: only a list of the expected shape is cached,
// and a picture is written only under a plain picture file name in the writable directory, and
// only when its header claims no more than the size it is shown at.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/Values.h"

struct cJSON;

namespace engine {
class HttpClient;
class HttpResponse;
} // namespace engine

enum RecommandImageType {
    RecommandImageIcon = 0,   // the small icon
    RecommandImagePoster = 1, // a large poster picture
    RecommandImageNone = 2,   // refresh the list only, choose nothing
};

// Callbacks of a manager; both do nothing by default.
class RecommendManageDelegate {
public:
    virtual ~RecommendManageDelegate() = default;
    // The picture of that type for that app is on disk.
    virtual void nextRecommendSuccess(RecommandImageType type, engine::Dictionary* app);
    // A fresh list has been cached.
    virtual void jsonDownloadSuccess();
};

class RecommendManage : public engine::Ref {
public:
    // The process-wide manager the game uses, and a second one that nothing uses.
    static RecommendManage* sharedIcon();
    static RecommendManage* sharedPoster();

    virtual RecommendManageDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(RecommendManageDelegate* value) { delegate = value; } // not owned
    virtual engine::Dictionary* getInfoDict() const { return infoDict.get(); }
    virtual void setInfoDict(engine::Dictionary* value) { infoDict = value; }
    virtual engine::Dictionary* getCurrentAppInfo() const { return currentAppInfo.get(); }
    virtual void setCurrentAppInfo(engine::Dictionary* value) { currentAppInfo = value; }

    // GET "<server>/rmd/recommend_android.txt?m=<seconds>" tagged "GET_JSON"; a reply that is a
    // list of the expected shape is written to the cache file and announced to the delegate.
    virtual void requestRecommendInfo();
    // Re-reads the cached list and, unless `type` is RecommandImageNone, picks an app and makes
    // its pictures ready (from disk, or downloaded). `current` is the app shown now.
    void nextRecommend(RecommandImageType type, engine::Dictionary* current);
    // infoDict from a parsed list: "apps" holds one record per app not installed, or only the
    // first forced one; no "apps" member (or not an array) leaves infoDict null. Only the first
    // kMaxListedApps apps whose icon has a safe name are looked at.
    void createRecommendInfo(cJSON* root);
    // GET of one picture (the list's "url" prefix in front), tagged "icon" or "poster".
    void downloadImagefile(const std::string& address, RecommandImageType type);

    // The server's base URL (the build setting until the platform sets another).
    void setServerUrl(const std::string& url) { serverUrl = url; }
    const std::string& getServerUrl() const { return serverUrl; }
    const std::string& getImageBaseUrl() const { return imageBaseUrl; }

    // The cache file's name in the writable directory.
    static constexpr const char* kCacheFileName = "recommend_kv.json";
    // A list body larger than this is refused (a real list is a few kilobytes).
    static constexpr std::size_t kMaxListBytes = 1024 * 1024;
    // Apps of a list looked at (the first ones with a safe icon name): a real list has a few.
    static constexpr std::size_t kMaxListedApps = 100;
    // Longest accepted picture file name.
    static constexpr std::size_t kMaxFileNameLength = 100;
    // Longest side of a picture kept: the icon is shown at its own size on a 640 x 960 screen.
    static constexpr uint32_t kMaxPictureSide = 1024;

    // Whether a picture's header claims at most kMaxPictureSide on each side (its pixels are
    // not looked at); false, with a log line naming `what`, for one larger or without a header.
    static bool isWithinShownSize(const std::string& bytes, const std::string& what);
    // The part of an address after its last "/" (the whole address without one).
    static std::string lastPathPart(const std::string& address);
    // A name a download may be written under: not empty, no "." or "..", no slash, backslash
    // or control character, at most kMaxFileNameLength bytes, and ending in ".png", ".jpg" or
    // ".jpeg" (the pictures the game can show; no save file, cache or store file has such a
    // name, so none can be overwritten).
    static bool isSafePictureName(const std::string& name);
    // True for a body of the list's shape: a JSON object whose "apps" is an array and whose
    // "url", when present, is text.
    static bool isListBody(const std::string& body);

protected:
    RecommendManage();

    RecommendManageDelegate* delegate = nullptr;
    std::string imageBaseUrl;
    engine::RefPtr<engine::Dictionary> infoDict;
    engine::RefPtr<engine::Dictionary> currentAppInfo;

private:
    // An app of a list as the server wrote it.
    struct ListedApp {
        std::string aid, force, iconUrl, posterUrl;
    };
    struct ListedApps {
        bool hasApps = false; // an "apps" array was there
        std::string imageBaseUrl;
        std::vector<ListedApp> apps;
    };
    static ListedApps readListedApps(const cJSON* root);
    void buildRecommendInfo(const ListedApps& listed);
    void onListCompleted(engine::HttpResponse* response);
    void onPictureCompleted(const std::string& address, RecommandImageType type, engine::HttpResponse* response);
    std::string serverUrl;
    std::set<std::string> downloading; // picture addresses with a transfer under way
    std::string parsedCache;           // the cache text parsedApps was read from
    ListedApps parsedApps;
};

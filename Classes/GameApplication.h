#pragma once
// The game's application object: launch settings and the first scene, the background and
// foreground handlers, and the once-a-day date check after the splash.
#include <string>

#include "BuildSettings.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Ref.h"

namespace engine {
class HttpClient;
class HttpResponse;
} // namespace engine

class GameApplication : public engine::Application, public engine::Ref {
public:
    // Installs the build's texture-archive key in the engine. The server's base URL fills the
    // date request (the build setting unless the platform chose another).
    // `serverUrl`: the server's base URL; empty when no server is configured.
    explicit GameApplication(std::string serverUrl = settings::kServerUrl);
    ~GameApplication() override;

    // The live instance, or null.
    static GameApplication* sharedApplication();

    // Seed 0, session language, profile, bridge, content scale, design resolution 640 x 960 with
    // its fit policy, frame interval 1/60 s, then the splash scene.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop, saves a game being played, silences the music.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop, reloads the profile, refreshes an open no-coins dialog, gives the
    // music its volume back.
    void applicationWillEnterForeground() override;

    // Called by the splash at its end: refreshes the promotion entry and, when the local date
    // is not the day of the last bonus, asks the server for today's date; with no server
    // configured (an empty URL, the desktop's default) the local calendar date is today's.
    void splashOver();
    // The date reply: a new day (a well-formed server date later than the saved one) starts.
    void onHttpRequestDateCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    // When `today` is a new day (isNewDay): resets the day's spins, stores the date, saves the
    // profile and opens the daily bonus.
    void startNewDay(const std::string& today);

    // The fit policy for a frame: fixed width when height / width >= 1.5, show all otherwise.
    static engine::FitPolicy fitPolicyForFrame(float width, float height);
    // A server date: "Y-MM-DD" as the game writes dates ("%d-%02d-%02d", the year 1-9999, the
    // month 01-12, the day 01-31), optionally followed by one line feed (or CR LF). Anything
    // else (an error page, an empty body, garbage) is not a date; false then.
    static bool parseServerDate(const std::string& body, std::string& date);
    // Whether `today` (the server's date, or the local one) starts a new day after the bonus
    // day `saved`: any real calendar day other than the saved one does, so a saved day in the
    // future never holds the days back; the saved day again or an impossible day (02-31) do
    // not. The bonus screen pays a day only once (DailyBonusRules::visit).
    static bool isNewDay(const std::string& today, const std::string& saved);

    // The server's base URL; empty when no server is configured.
    const std::string& serverUrl() const { return serverUrl_; }

private:
    std::string serverUrl_;
};

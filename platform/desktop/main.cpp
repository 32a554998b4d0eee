// The bubble program: parses the command line and hands over to the program run.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "CommandLine.h"
#include "Program.h"
#include "ResourceRoots.h"
#include "samples/Sample.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const desktop::ParsedCommandLine parsed = desktop::parseCommandLine(args, std::getenv("BUBBLE_SERVER"));
    if (!parsed.ok) {
        std::fprintf(stderr, "bubble: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(desktop::helpText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        // The resource folders too: where a program installed somewhere finds its files.
        std::printf("bubble %s\n", settings::kVersion);
        for (const std::string& root : desktop::resourceRoots(parsed.options, desktop::builtInRoots()))
            std::printf("resources: %s\n", root.c_str());
        return 0;
    }
    if (parsed.options.sample == "list") {
        for (const samples::SampleInfo& sample : samples::registeredSamples())
            std::printf("%-12s %s\n", sample.name.c_str(), sample.description.c_str());
        return 0;
    }
    return desktop::runProgram(parsed.options);
}

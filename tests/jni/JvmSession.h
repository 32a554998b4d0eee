#pragma once
// Starts one real Java VM for a test program (a process can host only one), with the test's
// class directory on the class path and our native library's folder on the library path.
#include <jni.h>

#include <string>
#include <vector>

struct JvmSession {
    static JavaVM* start(const std::string& classPath, const std::string& libraryPath);
    static JNIEnv* env();
    // Calls the test double's takeCalls(): what the Java side recorded since the last call.
    static std::vector<std::string> takeCalls();
    // System.loadLibrary(name) from the test double's Java code; true when it returned without an exception.
    static bool loadLibraryFromJava(const char* name);
};

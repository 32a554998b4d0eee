#pragma once
// Calls from native code into static Java methods. The library's load hook hands the Java VM
// over once; any thread may then look up a static method: the helper attaches the calling
// thread to the VM when it is not yet attached (and detaches it when the thread ends).
#include <jni.h>

#include <string>

namespace engine {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;   // local reference; the caller deletes it
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread when needed; null without a VM.
    static JNIEnv* getEnv();
    // Finds a static method by slash-separated class path, name and JNI signature. On failure
    // clears the pending Java exception, releases what it found and returns false.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature);
    // A new local Java string from UTF-8 text (invalid bytes become U+FFFD; characters outside
    // the basic plane become surrogate pairs). Null text gives an empty string.
    static jstring newJavaString(JNIEnv* env, const char* utf8);
    // UTF-8 text of a Java string ("" for null).
    static std::string toUtf8(JNIEnv* env, jstring text);
};

} // namespace engine

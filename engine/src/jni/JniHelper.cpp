/*
 * Gives native code a JNIEnv on any thread, looks up static Java methods, and converts strings
 * between UTF-8 and Java's UTF-16. setJavaVM must come first, because until then getEnv returns
 * null and method lookups fail. Threads attached by getEnv are detached again when they end,
 * through a thread-specific key.
 */
#include "engine/JniHelper.h"

#include <pthread.h>

#include <vector>

#include "engine/Utf8.h"

namespace engine {
namespace {

JavaVM* gJavaVM = nullptr;
pthread_key_t gDetachKey;
pthread_once_t gDetachKeyOnce = PTHREAD_ONCE_INIT;

// Runs when a thread that we attached ends, so the VM does not keep a dead thread.
void detachCurrentThread(void*) {
    if (gJavaVM) gJavaVM->DetachCurrentThread();
}

void createDetachKey() { pthread_key_create(&gDetachKey, detachCurrentThread); }

// Codes above 0xFFFF become a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D and
// 0xDE00.
void appendUtf16(std::vector<jchar>& out, char32_t cp) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<jchar>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<jchar>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<jchar>(cp));
    }
}

} // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    // The key has to exist before gJavaVM is set, since getEnv uses it as soon as it attaches a
    // thread.
    pthread_once(&gDetachKeyOnce, createDetachKey);
    gJavaVM = vm;
}

JavaVM* JniHelper::getJavaVM() { return gJavaVM; }

JNIEnv* JniHelper::getEnv() {
    if (!gJavaVM) return nullptr;
    JNIEnv* env = nullptr;
    jint status = gJavaVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) return nullptr;
    if (gJavaVM->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    // The destructor runs only for threads with a non-null value. A thread that was already
    // attached returned earlier and is left for its owner to detach.
    pthread_setspecific(gDetachKey, env);
    return env;
}

// On success classID is a local reference that the caller must delete, and info is valid on this
// thread only. On failure info stays at its defaults.
bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature) {
    info = JniMethodInfo();
    if (!classPath || !methodName || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass cls = env->FindClass(classPath);
    if (!cls) {
        // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        if (env->ExceptionCheck()) env->ExceptionClear();
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method) {
        if (env->ExceptionCheck()) env->ExceptionClear();
        env->DeleteLocalRef(cls);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

// Goes through UTF-16 because NewStringUTF expects modified UTF-8, which encodes characters above
// U+FFFF differently. A null pointer gives an empty Java string.
jstring JniHelper::newJavaString(JNIEnv* env, const char* utf8) {
    std::vector<jchar> chars;
    for (char32_t cp : decodeUtf8(utf8 ? utf8 : "")) appendUtf16(chars, cp);
    return env->NewString(chars.data(), static_cast<jsize>(chars.size()));
}

std::string JniHelper::toUtf8(JNIEnv* env, jstring text) {
    if (!text) return std::string();
    jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    std::string out;
    for (jsize i = 0; i < length; ++i) {
        char32_t cp = chars[i];
        // A high surrogate followed by a low one is joined, and the extra increment skips the
        // second half. 0xD83D and 0xDE00 give 0x1F600 again.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // A surrogate without its partner has no valid UTF-8 form, so the replacement
            // character takes its place.
            cp = 0xFFFD;
        }
        out += encodeUtf8(cp);
    }
    env->ReleaseStringChars(text, chars);
    return out;
}

} // namespace engine

/*
 * Keeps one VM pointer for the whole process and reaches the Java test class through it with plain
 * JNI calls. start() has to succeed first: env() gives null without a VM, and the functions built
 * on it use its result directly.
 */
#include "JvmSession.h"

#include "engine/JniHelper.h"

namespace {
JavaVM* gVm = nullptr;
JNIEnv* gEnv = nullptr;
} // namespace

JavaVM* JvmSession::start(const std::string& classPath, const std::string& libraryPath) {
    if (gVm) return gVm;
    std::string cp = "-Djava.class.path=" + classPath;
    std::string lp = "-Djava.library.path=" + libraryPath;
    std::vector<JavaVMOption> options(3);
    options[0].optionString = const_cast<char*>(cp.c_str());
    options[1].optionString = const_cast<char*>(lp.c_str());
    options[2].optionString = const_cast<char*>("-Xrs"); // leave signals to the test process
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    // The options point into cp and lp, so both strings have to live until this call returns. A
    // failure resets gVm to null, which env() reads as "no VM".
    if (JNI_CreateJavaVM(&gVm, reinterpret_cast<void**>(&gEnv), &args) != JNI_OK) gVm = nullptr;
    return gVm;
}

// A JNIEnv belongs to one thread, so it is looked up on each call; a thread the VM does not know
// yet is attached first.
JNIEnv* JvmSession::env() {
    JNIEnv* e = nullptr;
    if (gVm && gVm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_4) == JNI_OK) return e;
    if (gVm && gVm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) == JNI_OK) return e;
    return nullptr;
}

std::vector<std::string> JvmSession::takeCalls() {
    std::vector<std::string> out;
    JNIEnv* e = env();
    jclass cls = e->FindClass("com/vantor/bubble/bubble");
    jmethodID take = e->GetStaticMethodID(cls, "takeCalls", "()[Ljava/lang/String;");
    auto array = static_cast<jobjectArray>(e->CallStaticObjectMethod(cls, take));
    jsize n = e->GetArrayLength(array);
    for (jsize i = 0; i < n; ++i) {
        auto s = static_cast<jstring>(e->GetObjectArrayElement(array, i));
        out.push_back(engine::JniHelper::toUtf8(e, s));
        // This native code has no Java caller whose return would free local references, so each
        // string is released within the loop.
        e->DeleteLocalRef(s);
    }
    e->DeleteLocalRef(array);
    e->DeleteLocalRef(cls);
    return out;
}

bool JvmSession::loadLibraryFromJava(const char* name) {
    JNIEnv* e = env();
    jclass activity = e->FindClass("com/vantor/bubble/bubble");
    jmethodID load = e->GetStaticMethodID(activity, "loadNative", "(Ljava/lang/String;)V");
    jstring jname = e->NewStringUTF(name);
    e->CallStaticVoidMethod(activity, load, jname);
    // A failed load shows up as a pending Java exception, which is printed and cleared so that
    // later JNI calls can still be made.
    bool ok = !e->ExceptionCheck();
    if (!ok) {
        e->ExceptionDescribe();
        e->ExceptionClear();
    }
    e->DeleteLocalRef(jname);
    e->DeleteLocalRef(activity);
    return ok;
}

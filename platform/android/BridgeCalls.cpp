// The bridge's C functions as static calls into the Java activity class. A method that cannot
// be found makes its call a no-op (and the installed-app query false); an exception thrown by
// the Java side is cleared, so it neither reaches the Java code that called into the game nor
// is pending during the next JNI call.
#include "BridgeCalls.h"

#include "engine/JniHelper.h"

namespace {

const char* const kActivityClass = "com/vantor/bubble/bubble";

using engine::JniHelper;
using engine::JniMethodInfo;

// True when the call just made threw; the exception is dropped.
bool clearJavaException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

void callVoid(const char* method) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kActivityClass, method, "()V")) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    clearJavaException(info.env);
    info.env->DeleteLocalRef(info.classID);
}

void callVoidWithText(const char* method, const char* text) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kActivityClass, method, "(Ljava/lang/String;)V")) return;
    jstring jtext = JniHelper::newJavaString(info.env, text);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, jtext);
    clearJavaException(info.env);
    info.env->DeleteLocalRef(jtext);
    info.env->DeleteLocalRef(info.classID);
}

} // namespace

extern "C" {

void initAdmobBanner(const char* adUnitId) { callVoidWithText("initAdmobBanner", adUnitId); }

void initAdmobInterstitialAndroid(const char* adUnitId) { callVoidWithText("initAdmobInterstitial", adUnitId); }

void initMogoBanner(const char* appId) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kActivityClass, "initMogoBanner", "(Ljava/lang/String;I)V")) return;
    jstring jappId = JniHelper::newJavaString(info.env, appId);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, jappId, static_cast<jint>(0));
    clearJavaException(info.env);
    info.env->DeleteLocalRef(jappId);
    info.env->DeleteLocalRef(info.classID);
}

void initMogoInterstitialAndroid(const char* appId) { callVoidWithText("initMogoInterstitial", appId); }

void showInterstitialAdJNI() { callVoid("showInterstitialAdJNI"); }

void showMogoInterstitialAdJNI() { callVoid("showMogoInterstitialAdJNI"); }

void rateUsAndroid() { callVoid("rateUs"); }

void openUrlAndroid(const char* url) { callVoidWithText("openUrl", url); }

bool checkAppidIsExistJNI(const char* packageName) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kActivityClass, "isAppInstalled", "(Ljava/lang/String;)Z")) return false;
    jstring jname = JniHelper::newJavaString(info.env, packageName);
    jboolean installed = info.env->CallStaticBooleanMethod(info.classID, info.methodID, jname);
    if (clearJavaException(info.env)) installed = JNI_FALSE; // a throwing Java side: "not installed"
    info.env->DeleteLocalRef(jname);
    info.env->DeleteLocalRef(info.classID);
    return installed == JNI_TRUE;
}

void contactUs(const char* text) { callVoidWithText("contactUs", text); }

void sendView(const char* screenName) { callVoidWithText("sendView", screenName); }

} // extern "C"

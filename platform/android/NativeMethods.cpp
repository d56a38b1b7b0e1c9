// The native methods the host's Java classes declare, exported under the JNI naming rule.
//
// Depends on JniHelper and NetworkState. Usage: called by the Java VM only.
#include <jni.h>

#include "engine/jni/JniHelper.h"
#include "platform/NetworkState.h"

extern "C" {

// HostActivity.InternetAvailable(int): the answer to CheckNetwork, from any Java thread.
JNIEXPORT void JNICALL Java_org_ludo_game_HostActivity_InternetAvailable(JNIEnv*, jclass,
                                                                         jint available) {
  internetAvailable(static_cast<int>(available));
}

// HostActivity.disconnectUser(): the online match has no server to leave.
JNIEXPORT void JNICALL Java_org_ludo_game_HostActivity_disconnectUser(JNIEnv*, jclass) {
  JNIEnv* env = engine::JniHelper::getEnv();
  (void)env;
}

// NetworkStateReceiver.setNetWorkInfo(): the game reads the network state only when it asks.
JNIEXPORT void JNICALL Java_org_ludo_game_NetworkStateReceiver_setNetWorkInfo(JNIEnv*, jclass) {
  JNIEnv* env = engine::JniHelper::getEnv();
  (void)env;
}

}  // extern "C"

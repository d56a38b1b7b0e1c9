// NetworkStateReceiver: told by the system when connectivity changes; passes the news on to
// the native library.
//
// Depends on the native library. Usage: `new NetworkStateReceiver().onReceive();`
package org.ludo.game;

public class NetworkStateReceiver {
  public void onReceive() {
    setNetWorkInfo();
  }

  public static native void setNetWorkInfo();
}

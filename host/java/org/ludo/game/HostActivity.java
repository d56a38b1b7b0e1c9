// HostActivity: the app's Java side as the native library sees it.
//
// The library calls these static methods for ads, sharing, the store page, vibration, the
// device identifier, the version and the network check; the host calls the library back
// through the native methods at the bottom. On the desktop JVM each request is printed as
// "HostActivity: name(arguments)" and the network check is real.
//
// Depends on the native library (loaded by whoever starts the VM). Usage, from Java:
//   HostActivity.loadNativeLibrary(libludoFile.getAbsolutePath()); HostActivity.CheckNetwork();
package org.ludo.game;

import java.net.NetworkInterface;
import java.util.Enumeration;
import java.util.UUID;

public class HostActivity {
  private static final String DEVICE_ID =
      UUID.nameUUIDFromBytes(("ludo:" + System.getProperty("user.name", "")).getBytes())
          .toString()
          .replace("-", "")
          .substring(0, 16)
          .toUpperCase();

  private static void request(String text) {
    System.out.println("HostActivity: " + text);
    System.out.flush();
  }

  public static String getUniqueID() {
    return DEVICE_ID;
  }

  public static String getVersion() {
    String version = HostActivity.class.getPackage().getImplementationVersion();
    return version != null ? version : "1.0.0";
  }

  public static void doVibratePhone() { request("doVibratePhone()"); }
  public static void loadAd(int kind) { request("loadAd(" + kind + ")"); }
  public static void showAd(int kind) { request("showAd(" + kind + ")"); }
  public static void hideAd(int kind) { request("hideAd(" + kind + ")"); }
  public static void signInUser() { request("signInUser()"); }
  public static void signOutUser() { request("signOutUser()"); }
  public static void showAllAchievements() { request("showAllAchievements()"); }
  public static void showAllLeaderboards() { request("showAllLeaderboards()"); }

  public static void unlockAchievementThis(String id) {
    request("unlockAchievementThis(" + id + ")");
  }

  public static void incrementAchievementThis(String id, int steps) {
    request("incrementAchievementThis(" + id + ", " + steps + ")");
  }

  public static void updateLeaderboardThis(String id, long score) {
    request("updateLeaderboardThis(" + id + ", " + score + ")");
  }

  public static void showShareContent() { request("showShareContent()"); }
  public static void openAppStore() { request("openAppStore()"); }
  public static void showFBPage() { request("showFBPage()"); }
  public static void showTwitterPage() { request("showTwitterPage()"); }
  public static void openMoreGamePage() { request("openMoreGamePage()"); }

  // Answers on a thread of its own, as a phone's connectivity check does.
  public static void CheckNetwork() {
    request("CheckNetwork()");
    Thread check = new Thread(() -> InternetAvailable(isOnline() ? 1 : 0), "network-check");
    check.start();
  }

  // An interface other than loopback that is up and has an address.
  static boolean isOnline() {
    try {
      Enumeration<NetworkInterface> all = NetworkInterface.getNetworkInterfaces();
      while (all != null && all.hasMoreElements()) {
        NetworkInterface i = all.nextElement();
        if (i.isUp() && !i.isLoopback() && i.getInetAddresses().hasMoreElements()) {
          return true;
        }
      }
    } catch (Exception e) {
      // An unreadable interface list counts as offline.
    }
    return false;
  }

  // The VM binds a class's native methods to libraries loaded through that class's loader,
  // so the library is loaded from here (a phone's activity does it in its static block).
  public static void loadNativeLibrary(String file) {
    System.load(file);
  }

  public static native void InternetAvailable(int available);
  public static native void disconnectUser();
}

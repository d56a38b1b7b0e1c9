// The native services over JNI, against a real Java VM run as a child process (jni_probe).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct ProbeRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string scratchFile(const char* stem) {
  const char* dir = std::getenv("LUDO_BINARY_DIR");
  std::string base = dir ? dir : ".";
  return base + "/jni_probe_" + stem + "_" + std::to_string(getpid()) + ".txt";
}

// The child's environment: ours, with the sanitizer settings a Java VM needs. The VM uses
// SIGSEGV (and SIGBUS, SIGFPE, SIGILL) for itself, and keeps some of its allocations until the
// process ends, so the sanitizers leave both alone (the suppression file names the VM's own
// libraries). Harmless when the probe is built without sanitizers.
std::vector<std::string> childEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    if (entry.rfind("ASAN_OPTIONS=", 0) == 0 || entry.rfind("LSAN_OPTIONS=", 0) == 0) continue;
    env.push_back(entry);
  }
  env.push_back(
      "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:"
      "allow_user_segv_handler=1:detect_leaks=1:abort_on_error=1");
  env.push_back(std::string("LSAN_OPTIONS=suppressions=") + LUDO_JNI_LSAN_SUPPRESSIONS);
  return env;
}

ProbeRun runProbe(const std::string& scenario, const std::string& classPath) {
  ProbeRun run;
  std::string outFile = scratchFile((scenario + "_out").c_str());
  std::string errFile = scratchFile((scenario + "_err").c_str());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::vector<std::string> args = {LUDO_JNI_PROBE, scenario, classPath, LUDO_LIBRARY_FILE};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  std::vector<std::string> env = childEnvironment();
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(&e[0]);
  envp.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, LUDO_JNI_PROBE, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = readFile(outFile);
  run.err = readFile(errFile);
  unlink(outFile.c_str());
  unlink(errFile.c_str());
  return run;
}

std::string hostClasses(const std::string& variant) {
  return std::string(LUDO_JNI_HOSTS_DIR) + "/java-" + variant + "/classes";
}

// The text between "java:" and "java end": the calls the stand-in host recorded.
std::vector<std::string> javaCalls(const std::string& out) {
  std::vector<std::string> calls;
  size_t begin = out.find("java:\n");
  size_t end = out.find("\njava end");
  if (begin == std::string::npos || end == std::string::npos) return calls;
  std::stringstream lines(out.substr(begin + 6, end - begin - 6));
  for (std::string line; std::getline(lines, line);) calls.push_back(line);
  return calls;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// What -Xcheck:jni says when the bridge misbehaves (local references piling up, an exception
// left pending, a bad argument), on either stream.
void expectVmQuiet(const ProbeRun& run) {
  for (const std::string* stream : {&run.out, &run.err}) {
    EXPECT_FALSE(contains(*stream, "WARNING")) << *stream;
    EXPECT_FALSE(contains(*stream, "FATAL ERROR")) << *stream;
    EXPECT_FALSE(contains(*stream, "OutOfMemoryError")) << *stream;
  }
}

// Every request of everyRequest() in the probe, then CheckNetwork and the request of a native
// thread, as the host receives them. Strings arrive as UTF-16 units.
const std::vector<std::string> kRequestCalls = {
    "doVibratePhone()",
    "loadAd(1)",
    "showAd(2)",
    "hideAd(-3)",
    "signInUser()",
    "signOutUser()",
    "showAllAchievements()",
    "showAllLeaderboards()",
    "unlockAchievementThis(ach_\\ud83d\\ude00)",
    "unlockAchievementThis(bad\\ufffd)",
    "incrementAchievementThis(steps, 7)",
    "updateLeaderboardThis(board, -5)",
    "updateLeaderboardThis(board, 1099511627776)",
    "showShareContent()",
    "openAppStore()",
    "showFBPage()",
    "showTwitterPage()",
    "openMoreGamePage()",
    "CheckNetwork()",
    "loadAd(9)",
};

struct HostVariant {
  const char* variant;
  std::string uniqueID;
  std::string version;
  std::vector<std::string> textQueries;  // what the host saw of the two text queries
};

void PrintTo(const HostVariant& host, std::ostream* os) { *os << host.variant; }

class JniRequests : public ::testing::TestWithParam<HostVariant> {};

TEST_P(JniRequests, EveryRequestReachesTheHostWithItsArguments) {
  const HostVariant& host = GetParam();
  ProbeRun run = runProbe("requests", hostClasses(host.variant));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(contains(run.out, "vm recorded=yes"));
  EXPECT_TRUE(contains(run.out, "impl=android"));
  EXPECT_TRUE(contains(run.out, "uid=[" + host.uniqueID + "]\n")) << run.out;
  EXPECT_TRUE(contains(run.out, "version=[" + host.version + "]\n")) << run.out;

  std::vector<std::string> expected = host.textQueries;
  expected.insert(expected.end(), kRequestCalls.begin(), kRequestCalls.end());
  EXPECT_EQ(javaCalls(run.out), expected);

  // The host's failing showTwitterPage was reported and cleared; the calls after it went on.
  EXPECT_TRUE(contains(run.err, "IllegalStateException: no twitter on this host"));
  EXPECT_TRUE(contains(run.out, "isCheckInternet=1"));
  EXPECT_TRUE(contains(run.out, "vm destroyed"));  // the native thread was detached again
  expectVmQuiet(run);
}

INSTANTIATE_TEST_SUITE_P(
    HostVariants, JniRequests,
    ::testing::Values(
        HostVariant{"full", "DEV-\xF0\x9F\x98\x80-42", "2.5.1", {"getUniqueID()", "getVersion()"}},
        // Without the methods the defaults stand.
        HostVariant{"nouid", "TOLVEN1234567890", "1.0.0", {}},
        // A null identifier is an empty one; a null version is no version.
        HostVariant{"nulluid", "", "1.0.0", {"getUniqueID()", "getVersion()"}}),
    [](const ::testing::TestParamInfo<HostVariant>& info) { return info.param.variant; });

TEST(JniNetwork, AnswersFromJavaThreadsReachIsCheckInternet) {
  ProbeRun run = runProbe("network", hostClasses("full"));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(contains(run.out, "isCheckInternet=1\nisCheckInternet=0\nisCheckInternet=1\n"))
      << run.out;
  EXPECT_TRUE(contains(run.err, "Call Back from InternetAvailable==0"));
  EXPECT_TRUE(contains(run.err, "Call Back from InternetAvailable==1"));
  // disconnectUser and setNetWorkInfo are bound (no UnsatisfiedLinkError) and harmless.
  EXPECT_TRUE(contains(run.out, "natives done"));
  EXPECT_FALSE(contains(run.err, "UnsatisfiedLinkError")) << run.err;
  expectVmQuiet(run);
}

TEST(JniLocalReferences, HundredThousandRequestsLeaveNothingBehind) {
  // -Xmx32m: each request allocates in Java, strings are 2000 and 4096 characters; a leaked
  // local reference per request would run the heap out long before the end.
  ProbeRun run = runProbe("stress", hostClasses("full"));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err.substr(0, 4000);
  EXPECT_TRUE(contains(run.out, "rounds=10000 versionLength=4096 javaCalls=100001")) << run.out;
  expectVmQuiet(run);
}

TEST(JniJavaHost, TheRealHostHasEveryMethodTheBridgeCalls) {
  ProbeRun run = runProbe("requests", LUDO_JAVA_HOST_CLASSES);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  for (const char* line :
       {"doVibratePhone()", "loadAd(1)", "showAd(2)", "hideAd(-3)", "signInUser()", "signOutUser()",
        "showAllAchievements()", "showAllLeaderboards()", "unlockAchievementThis(bad",
        "incrementAchievementThis(steps, 7)", "updateLeaderboardThis(board, -5)",
        "updateLeaderboardThis(board, 1099511627776)", "showShareContent()", "openAppStore()",
        "showFBPage()", "showTwitterPage()", "openMoreGamePage()", "CheckNetwork()", "loadAd(9)"}) {
    EXPECT_TRUE(contains(run.out, std::string("HostActivity: ") + line)) << line;
  }
  // Only the stand-in's test drivers are missing from the real host.
  EXPECT_FALSE(contains(run.err, "HostActivity.getUniqueID")) << run.err;
  EXPECT_FALSE(contains(run.err, "HostActivity.getVersion")) << run.err;
  EXPECT_TRUE(contains(run.out, "version=[1.0.0]"));
  expectVmQuiet(run);
}

}  // namespace

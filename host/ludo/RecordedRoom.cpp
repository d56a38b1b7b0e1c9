// RecordedRoom: see RecordedRoom.h.
#include "host/ludo/RecordedRoom.h"

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "rules/core/Finishing.h"

namespace ludo_host {

namespace {

constexpr const char* kCode = "K7M2QX";
constexpr unsigned kFaceSeed = 2567;
constexpr int kAnswerFrames = 6;    // from an intent to the room's answer
constexpr int kArrivalFrames = 45;  // between two friends arriving
constexpr int kAwayAfter = 24;      // plays shown before Cleo goes away
constexpr int kDropAfter = 60;      // plays shown before the connection drops
constexpr int kDropFrames = 300;    // how long it stays down

struct Friend {
  const char* name;
  int avatar;
};
constexpr std::array<Friend, 2> kFriends{{{"Bob", 3}, {"Cleo", 5}}};
constexpr std::array<Friend, 2> kComputers{{{"Ruby", 1}, {"Jade", 2}}};  // a quick match's

class RecordedRoomLink : public ludo::RoomLink {
 public:
  void create(const ludo::RoomSetup& setup) override { ask(setup, 0); }
  void quick(const ludo::RoomSetup& setup) override {
    ask(setup, 0);
    quick_ = true;
  }
  void join(const std::string&) override {
    ludo::RoomSetup setup;
    setup.seats = 4;
    ask(setup, 1);
  }
  void rejoin(const std::string&, const std::string&) override {
    news_.phase = ludo::RoomNews::Phase::Failed;
    news_.failure = "the recorded room keeps no seats";
  }
  void start() override {
    if (news_.phase == ludo::RoomNews::Phase::InRoom && news_.seat == 0)
      startAt_ = frame_ + kAnswerFrames;
  }
  void roll() override {}  // the recording plays every seat, this one too
  void choose(int) override {}
  void leave() override { news_.phase = ludo::RoomNews::Phase::Idle; }

  void update(double) override {
    ++frame_;
    if (news_.phase == ludo::RoomNews::Phase::Asking && frame_ >= answerAt_) enterRoom();
    if (news_.phase == ludo::RoomNews::Phase::InRoom) {
      // The friends arrive one after the other in the seats after the creator's.
      const int arrived = (frame_ - answerAt_) / kArrivalFrames;
      for (int k = 0; k < arrived && k < static_cast<int>(kFriends.size()); ++k) seatFriend(k);
      // A quick match starts by itself a while after the last stranger, with computers.
      if (quick_ && arrived > static_cast<int>(kFriends.size())) startAt_ = frame_;
      if (startAt_ > 0 && frame_ >= startAt_) startMatch();
    }
    if (news_.phase == ludo::RoomNews::Phase::Playing) play();
  }

 private:
  void ask(const ludo::RoomSetup& setup, int seat) {
    news_ = ludo::RoomNews{};
    news_.phase = ludo::RoomNews::Phase::Asking;
    news_.setup = setup;
    news_.seat = seat;
    quick_ = false;
    answerAt_ = frame_ + kAnswerFrames;
  }

  void enterRoom() {
    news_.phase = ludo::RoomNews::Phase::InRoom;
    news_.code = kCode;
    for (int s = 0; s < news_.setup.seats && s < 4; ++s) news_.seats[s].kind = "open";
    seatFriend(-1);
  }

  // Friend k takes the next open seat that is not this player's (-1: this player's own seat).
  void seatFriend(int k) {
    if (k < 0) {
      ludo::RoomSeatNews& mine = news_.seats[news_.seat];
      mine = {"human", name_, avatar_, false};
      if (news_.seat == 1) news_.seats[0] = {"human", kFriends[0].name, kFriends[0].avatar, false};
      return;
    }
    const Friend& f = kFriends[k];
    for (ludo::RoomSeatNews& s : news_.seats) {
      if (s.kind == "human" && s.name == f.name) return;
    }
    for (ludo::RoomSeatNews& s : news_.seats) {
      if (s.kind == "open") {
        s = {"human", f.name, f.avatar, false};
        return;
      }
    }
  }

  void startMatch() {
    int computers = 0;
    for (int s = 0; s < 4; ++s) {
      ludo::RoomSeatNews& seat = news_.seats[s];
      if (seat.kind == "open" && quick_) {
        seat = {"computer", kComputers[computers].name, kComputers[computers].avatar, false};
        ++computers;
      } else if (seat.kind == "open") {
        seat.kind = "empty";  // as a room does when its creator starts
      }
      news_.modes[s] = seat.kind == "human" ? 0 : seat.kind == "computer" ? 1 : 2;
    }
    ludo::RuleSettings rules;
    if (!ludo::RuleSettings::parse(news_.setup.rules.c_str(), news_.setup.coins, news_.setup.start,
                                   rules)) {
      news_.phase = ludo::RoomNews::Phase::Failed;
      news_.failure = "the room's rules are not valid";
      return;
    }
    news_.copy = ludo::startStepMatch(rules, news_.modes);
    // The whole match as the room plays it: seeded faces, the computer's choice for every seat.
    ludo::StepMatch m = news_.copy;
    std::mt19937 faces(kFaceSeed);
    auto going = [&m] {
      const ludo::StepPhase phase = ludo::stepPhase(m);
      return phase == ludo::StepPhase::Roll || phase == ludo::StepPhase::Choose;
    };
    for (int i = 0; i < 20000 && going(); ++i) {
      const int seat = m.state.curTurnPlayer;
      if (ludo::stepPhase(m) == ludo::StepPhase::Roll) {
        const int face = static_cast<int>(faces() % 6) + 1;
        (void)ludo::stepRoll(m, face);
        recording_.push_back({'r', seat, face});
      } else {
        const int coin = ludo::stepComputerChoice(m);
        (void)ludo::stepChoose(m, coin);
        recording_.push_back({'c', seat, coin});
      }
    }
    end_ = m;
    engine::log("recorded room: the match starts, %d plays recorded",
                static_cast<int>(recording_.size()));
    news_.phase = ludo::RoomNews::Phase::Playing;
  }

  // Hands the board the recording: up to the drop at once, the rest once the connection is back.
  void play() {
    const int total = static_cast<int>(recording_.size());
    const int shown = released_ - static_cast<int>(news_.plays.size());
    if (shown >= kAwayAfter) news_.seats[2].away = news_.seats[2].kind == "human";
    const int upTo = backAt_ > 0 && frame_ >= backAt_ ? total : std::min(kDropAfter, total);
    if (released_ == kDropAfter && news_.plays.empty() && backAt_ == 0 && upTo < total) {
      news_.connected = false;
      backAt_ = frame_ + kDropFrames;
      engine::log("recorded room: the connection drops");
    }
    if (backAt_ > 0 && frame_ >= backAt_ && !news_.connected) {
      news_.connected = true;
      engine::log("recorded room: the connection is back");
    }
    for (; released_ < upTo; ++released_) news_.plays.push_back(recording_[released_]);
    if (released_ == total && news_.plays.empty() && !news_.ended) {
      news_.ended = true;
      const ludo::FinishingOrder order = ludo::finishingOrder(end_.state);
      news_.orderCount = order.count;
      for (int k = 0; k < order.count && k < 4; ++k) news_.order[k] = order.seat[k];
      news_.copy = end_;
      engine::log("recorded room: all %d plays shown", total);
    }
  }

  bool quick_ = false;
  int frame_ = 0;
  int answerAt_ = 0;
  int startAt_ = 0;
  int backAt_ = 0;
  int released_ = 0;
  std::vector<ludo::RoomPlay> recording_;
  ludo::StepMatch end_;
};

}  // namespace

std::unique_ptr<ludo::RoomLink> makeRecordedRoom() { return std::make_unique<RecordedRoomLink>(); }

}  // namespace ludo_host

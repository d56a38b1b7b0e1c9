// The start counter at the ends of its range: a damaged or huge counter never stops a start.
#include "screens/SplashScreen.h"
#include "tests/app/ControllerFixture.h"

namespace {

class GameCounterTest : public ControllerFixture {};

TEST_F(GameCounterTest, ACounterAtTheTopStaysThereAndDamageCountsFromZero) {
  struct Case {
    const char* stored;
    const char* after;
  };
  const Case cases[] = {
      {"2147483646", "2147483647"},    {"2147483647", "2147483647"},
      {"99999999999", "2147483647"},   {"-2147483648", "-2147483647"},
      {"-99999999999", "-2147483647"}, {"junk", "1"},
  };
  for (const Case& c : cases) {
    store().clear();
    store().setStringForKey("gameCounter", c.stored);
    SplashScreen::loadStoredData();
    EXPECT_EQ(store().getStringForKey("gameCounter", "?"), c.after) << c.stored;
  }
}

}  // namespace

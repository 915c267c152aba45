#include "tests/story/routes.h"

#include "tests/story/scripted_play.h"

namespace qv::test {

const std::vector<std::string>& ToTheGate() {
  static const std::vector<std::string> route = {
      "click Begin the story", "click Run down to Master Orrin", "click Bind his wound", "click Listen",
      "click Go down to the door", "click Tell Hask the truth", "click Go quietly with the Watch",
      "click Ask Pip to pick the lock", "click Climb down into the morning", "click Go down to the Fishmarket",
      "click Heron Hill", "click Pick the lock", "click Go into the study", "click Back to the hall",
      "click Go down to the bubbling room", "click Back to the hall", "click Leave the house"};
  return route;
}

const std::vector<std::string>& UpTheCanal() {
  static const std::vector<std::string> route = {
      "click Go to the Mire Gate and board the Marigold", "click Go on up the canal", "click Cast Spark at their leader",
      "click Go on up the channel", "click Eat a ration", "click Cast Spark at the harpy", "click Wait for the morning",
      "click Strike straight across the mire"};
  return route;
}

const std::vector<std::string>& IntoTheQuag() {
  static const std::vector<std::string> route =
      Then(Then(ToTheGate(), {"click The harbour", "click Visit the harbour-master's office", "click Back to the quay",
                              "click Give Roe the harbour writ", "click Back to the Fishmarket", "click Leave Grellhaven",
                              "click Throw down the smoke-powder"}),
           UpTheCanal());
  return route;
}

const std::vector<std::string>& OutOfTheQuagToReedholm() {
  static const std::vector<std::string> route = {"click Throw your rope round the dead tree",
                                                 "click Go to the stilt village"};
  return route;
}

const std::vector<std::string>& ToReedholm() {
  static const std::vector<std::string> route = Then(IntoTheQuag(), OutOfTheQuagToReedholm());
  return route;
}

const std::vector<std::string>& OntoTheThornRoad() {
  static const std::vector<std::string> route =
      Then(ToTheGate(), {"click Leave Grellhaven", "click Throw down the smoke-powder",
                         "click Walk out of the East Gate onto the Thorn road", "click Follow the sound of the axes",
                         "click Wish them luck and go on", "click Build a fire", "click Go on in the morning light"});
  return route;
}

const std::vector<std::string>& ToTheRing() {
  static const std::vector<std::string> route =
      Then(OntoTheThornRoad(), {"click Snatch a comb", "click Turn round slowly", "click Offer the honeycomb",
                                "click Go on through the wood"});
  return route;
}

const std::vector<std::string>& FromTheRingToTheTower() {
  static const std::vector<std::string> route = {
      "click Set it alight",  "click Go on with the burnt stake", "click Cross the bridge",
      "click Pay five crowns", "click Go on", "click Climb round by the crags on your rope"};
  return route;
}

}  // namespace qv::test

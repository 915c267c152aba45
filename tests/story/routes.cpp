/*
 * Builds the lists of reader actions that the story tests play, each action a string that must
 * match its counterpart exactly. A route is a function-local static, made on the first call and
 * handed out by const reference, so a longer route can call the shorter ones it is joined from
 * without regard to initialisation order. Some routes begin at the first page, while others are
 * fragments that make sense only after the route that ends where they start. Changed and UpTo
 * derive variants as new vectors, so the shared routes stay as they are, and both record a test
 * failure when the wanted action is missing.
 */
#include "tests/story/routes.h"

#include <cstddef>

#include "tests/story/scripted_play.h"

namespace qv::test {

// Stops as Vey's house is left, so that a caller can choose what follows: IntoTheQuag goes on to
// the harbour, OntoTheThornRoad leaves Grellhaven at once.
const std::vector<std::string>& ToTheGate() {
  static const std::vector<std::string> route = {
      "click Begin the story", "click Run down to Master Orrin", "click Bind his wound", "click Listen",
      "click Go down to the door", "click Tell Hask the truth", "click Go quietly with the Watch",
      "click Ask Pip to pick the lock", "click Climb down into the morning", "click Go down to the Fishmarket",
      "click Heron Hill", "click Pick the lock", "click Go into the study", "click Back to the hall",
      "click Go down to the bubbling room", "click Back to the hall", "click Leave the house"};
  return route;
}

// A fragment that boards the Marigold as its own first action, so the road before it must end with
// the smoke-powder thrown and must not board as well.
const std::vector<std::string>& UpTheCanal() {
  static const std::vector<std::string> route = {
      "click Go to the Mire Gate and board the Marigold", "click Go on up the canal", "click Cast Spark at their leader",
      "click Go on up the channel", "click Eat a ration", "click Cast Spark at the harpy", "click Wait for the morning",
      "click Strike straight across the mire"};
  return route;
}

const std::vector<std::string>& IntoTheQuag() {
  // The inner Then adds the harbour errand and the way out to ToTheGate, and the outer one adds
  // the canal. The writ has to be fetched and given to Roe before Grellhaven is left.
  static const std::vector<std::string> route =
      Then(Then(ToTheGate(), {"click The harbour", "click Visit the harbour-master's office", "click Back to the quay",
                              "click Give Roe the harbour writ", "click Back to the Fishmarket", "click Leave Grellhaven",
                              "click Throw down the smoke-powder"}),
           UpTheCanal());
  return route;
}

// Takes up the story where the last action of UpTheCanal leaves it, so it can't be played from the
// first page by itself.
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
  // Shares ToTheGate with the mire road but skips the harbour, since the way out here is the East
  // Gate and not the boat.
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

// A fragment with no opening of its own: it carries on from the end of ToTheRing.
const std::vector<std::string>& FromTheRingToTheTower() {
  static const std::vector<std::string> route = {
      "click Set it alight",  "click Go on with the burnt stake", "click Cross the bridge",
      "click Pay five crowns", "click Go on", "click Climb round by the crags on your rope"};
  return route;
}

// Ends with the boarding of the Marigold, unlike IntoTheQuag, which leaves that to UpTheCanal. The
// next act therefore starts already aboard, and any other first act put before it must end with
// the boarding too.
const std::vector<std::string>& TheWinningRoadThroughGrellhaven() {
  static const std::vector<std::string> route = {
      "click Begin the story", "click Run down to Master Orrin", "click Heal him with Mending", "click Listen",
      "click Go down to the door", "click Tell Hask the truth", "click Go, with Hask's leave",
      "click Go out into the morning", "click Go down to the Fishmarket", "click The Dawnhouse",
      "click Speak to the weeping woman", "click Promise to bring Tobin home", "click Learn Beastspeech",
      "click Back to the Fishmarket", "click Tanners' Lane", "click Buy lockpicks from Pip",
      "click Back along the lane", "click Back to the Fishmarket", "click Heron Hill", "click Pick the lock",
      "click Go into the study", "click Back to the hall", "click Go down to the bubbling room",
      "click Back to the hall", "click Leave the house", "click The harbour",
      "click Visit the harbour-master's office", "click Back to the quay", "click Give Roe the harbour writ",
      "click Back to the Fishmarket", "click The Crooked Eel", "click Back to the Fishmarket",
      "click Leave Grellhaven", "click Throw down the smoke-powder",
      "click Go to the Mire Gate and board the Marigold"};
  return route;
}

// Starts on the canal and ends at the tower, where the next act's first action is typed, not
// clicked.
const std::vector<std::string>& TheWinningRoadThroughTheMire() {
  static const std::vector<std::string> route = {
      "click Go on up the canal", "click Offer them the brandy", "click Thank Ssarith and go on",
      "click Eat a ration", "click Cast Spark at the harpy", "click Wait for the morning",
      "click Follow the old causeway", "click Throw a flask of burning oil", "click Go to the stilt village",
      "click Offer to hunt the mire beast", "click Cast Spark at its eyes", "click Join the feast",
      "click Set out for the Drowned Tower at dusk", "click Follow Oda", "click Creep closer to the barge",
      "click Go on to the tower"};
  return route;
}

// Picking the lock here is the second action of that text on the whole winning road, after the one
// at Vey's house, so a variant of this step must pass 2 as n to Changed. The climb to the top of
// the tower follows from that choice, and the variant that leaves the captives drops it as well.
const std::vector<std::string>& TheWinningRoadThroughTheTower() {
  static const std::vector<std::string> route = {
      "type anchor", "click Go on into the tower", "click Study the murals", "press Rtrn", "click Speak with Oda",
      "click Back to the great hall", "click Follow the smell of cooking", "click Back to the great hall",
      "click Take the servants' stair down", "click Burn the webs", "click Go towards the light",
      "click Kneel and read the hymn", "click Take up the saint's ring", "click Climb up to the great hall",
      "click Climb the grand stair", "click Dodge through", "click Limp on", "click Vey's library",
      "click Study Vey's grimoire", "click Close the book", "click On to the hall of fire",
      "click Cast Rime on the jets", "click Climb on", "click Pick the lock",
      "click Climb to the top of the tower", "click Eat and rest a moment", "click Get up and go on",
      "click Climb to the roost", "click Speak to the wyvern", "click Go on to the ritual door",
      "click Burst through the door", "click Call up a Gale", "click Go for the stone", "click Catch the stone",
      "click Go to the well", "click Climb down on your rope"};
  return route;
}

// Tests cut this act at the exact text of an action, such as the name Vesk or the bone key, so
// rewording one here means rewording it there.
const std::vector<std::string>& TheWinningRoadThroughTheUndercity() {
  static const std::vector<std::string> route = {
      "click Wade along the drowned street", "click Fight with the silver knife", "click Go through the gate",
      "click Hold up the fen charm", "click Into the vaults", "click Mark the way with your chalk",
      "click Pay him the old coin", "click Climb the steps", "click Flood them with light",
      "click Go on through the catacombs", "click Throw it your food", "click Go down to the water",
      "click Freeze the water", "click Look around you", "click Burn it with Flame", "click Climb the stair",
      "click Walk through them", "click Turn to the door", "click Unlock the door with the bone key",
      "click Speak the name Vesk", "click Fight him while he falters", "click Speak the Dawnword",
      "click Finish it", "click Look at the Emberglass", "click Go", "click Run", "click Follow your chalk marks",
      "click Get up", "click Call the wyvern", "click Fly home", "click Go on", "click Make for Lantern Point",
      "click Into the lamp room", "click Speak the Keeper's Word", "click Watch the dawn come"};
  return route;
}

// The acts must be joined in this order, as each starts on the page where the one before it ends.
const std::vector<std::string>& TheWinningRoad() {
  static const std::vector<std::string> route =
      Then(Then(TheWinningRoadThroughGrellhaven(), TheWinningRoadThroughTheMire()),
           Then(TheWinningRoadThroughTheTower(), TheWinningRoadThroughTheUndercity()));
  return route;
}

// Takes the route by value and edits that copy, so a shared route passed in keeps its actions.
std::vector<std::string> Changed(std::vector<std::string> route, const std::string& from, const std::string& to,
                                 int n) {
  for (auto it = route.begin(); it != route.end(); ++it) {
    // The short circuit lowers n only on a match. With n = 2 the first match leaves n at 1 and is
    // passed over, and the second brings it to 0 and is changed. An n of 0 or less acts like 1.
    if (*it != from || --n > 0) continue;
    if (to.empty()) {
      // Erasing invalidates the iterator, so the loop must not go round again; the return below
      // ends it.
      route.erase(it);
    } else {
      *it = to;
    }
    return route;
  }
  // Also reached when the action occurs fewer than n times. The failure isn't fatal, so the route
  // goes back unchanged and the caller carries on with it.
  ADD_FAILURE() << "the road has no action " << from;
  return route;
}

// Compares whole strings, so "click Run" passes over "click Run down to Master Orrin" and stops at
// the later action of just that text.
std::vector<std::string> UpTo(const std::vector<std::string>& route, const std::string& last) {
  for (std::size_t i = 0; i < route.size(); ++i)
    if (route[i] == last) return {route.begin(), route.begin() + static_cast<std::ptrdiff_t>(i) + 1};
  // The + 1 above keeps the matched action as the last element, which lets a caller drop one
  // element to stop just before the choice. Without a match the whole route is returned beside the
  // failure.
  ADD_FAILURE() << "the road has no action " << last;
  return route;
}

}  // namespace qv::test

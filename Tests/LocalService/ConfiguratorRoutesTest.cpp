/*
 * Saves product choices for units through the configurator routes of a running local service and
 * checks what other routes then report. The first test reads each save back both as a flat list of
 * product ids and as a tree of rooms, groups and products; its steps build on the saves before
 * them, so their order matters. The second test posts a table of bodies that must be refused, then
 * reads one unit's selection to see that it still equals the defaults.
 */
#include "LocalServiceTestSupport.h"

namespace QuorvaneLocalTest
{
namespace
{

using Json = nlohmann::json;
using ConfiguratorRoutes = SampleDataFixture;

// What a unit reports before anything is saved for it. A saved product takes over one position of
// this list: saving 5002 turns the leading 5001 into 5002.
const Json Defaults = {5001, 5011, 5021, 5031, 5041, 5051, 5061};

// A missing "content" or "data" gives a null value, which equals no expected list, so an error
// reply fails the comparison instead of throwing. The envelope itself must be an object, because
// value() throws on other types.
Json SelectionOf(const Json& Envelope)
{
	return Envelope.value("content", Json::object()).value("data", Json());
}

// Product id -> isSelected over a configurator tree reply.
std::map<int, bool> SelectedFlags(const Json& Envelope)
{
	std::map<int, bool> Flags;
	for (const Json& Room : Envelope["content"]["data"])
	{
		for (const Json& Group : Room["children"])
		{
			for (const Json& Product : Group["children"])
			{
				// Keyed by id alone: a product listed in two groups would keep the flag read last.
				Flags[Product["id"].get<int>()] = Product["isSelected"].get<bool>();
			}
		}
	}
	return Flags;
}

TEST_F(ConfiguratorRoutes, SavedSelectionComesBackAndShowsInTheTree)
{
	const Json Poll = {{"unit", "tilos-a-1a"}, {"configuratorKeycodes", {"cfg-tilos-a-interiors"}}};
	const Json Tree = {{"keycode", "tilos-a-1a"}, {"configuratorKeycodes", {"cfg-tilos-a-interiors"}}, {"options", {{"inverted", false}}}};
	EXPECT_EQ(SelectionOf(Call("/configurator/selected-products", Poll)), Defaults);

	// The unit is named in upper case here and must come back in lower case. Only two products are
	// sent, yet the reply holds the full merged list of seven.
	const Json Saved = Call("/configurator/save", {{"home", "TILOS-A-1A"}, {"products", {5002, 5062}}});
	ASSERT_EQ(Saved.value("code", 0), 200) << Saved.dump();
	const Json Expected = {5002, 5011, 5021, 5031, 5041, 5051, 5062};
	EXPECT_EQ(SelectionOf(Saved), Json({{"home", "tilos-a-1a"}, {"products", Expected}}));
	EXPECT_EQ(SelectionOf(Call("/configurator/selected-products", Poll)), Expected);
	const std::map<int, bool> Flags = SelectedFlags(Call("/configurator/u", Tree));
	// at() throws for an id that is absent, so a product left out of the tree fails the test too.
	EXPECT_TRUE(Flags.at(5002));
	EXPECT_FALSE(Flags.at(5001));
	EXPECT_TRUE(Flags.at(5062));

	// A later save changes only the groups it names; other units keep their own choices.
	ASSERT_EQ(Call("/configurator/save", {{"home", "tilos-a-1a"}, {"products", {5012.0}}}).value("code", 0), 200);
	// 5012.0 was sent as a float and counts as product 5012. It replaces 5011, while 5002 and 5062
	// from the first save stay.
	EXPECT_EQ(SelectionOf(Call("/configurator/selected-products", Poll)), Json({5002, 5012, 5021, 5031, 5041, 5051, 5062}));
	ASSERT_EQ(Call("/configurator/save", {{"home", "tilos-a-1a"}, {"products", Json::array()}}).value("code", 0), 200);
	// An empty product list is accepted and resets nothing, so position 1 still holds 5012.
	EXPECT_EQ(SelectionOf(Call("/configurator/selected-products", Poll))[1], 5012);
	EXPECT_EQ(SelectionOf(Call("/configurator/selected-products", {{"unit", "tilos-a-1b"}, {"configuratorKeycodes", {"cfg-tilos-a-interiors"}}})), Defaults);

	// A penthouse has its own configurator; without a list the poll covers every configurator of the unit.
	ASSERT_EQ(Call("/configurator/save", {{"home", "tilos-a-6a"}, {"products", {6042}}}).value("code", 0), 200);
	// Only 6042 was saved for this unit; the other four ids are its defaults.
	EXPECT_EQ(SelectionOf(Call("/configurator/selected-products", {{"unit", "tilos-a-6a"}})), Json({6001, 6011, 6021, 6031, 6042}));
	// A configurator of other units gives this unit nothing to have chosen.
	EXPECT_EQ(SelectionOf(Call("/configurator/selected-products", {{"unit", "tilos-a-1a"}, {"configuratorKeycodes", {"cfg-tilos-a-penthouse"}}})), Json::array());
}

TEST_F(ConfiguratorRoutes, BadBodiesGetAnEnvelopeAndStoreNothing)
{
	struct FCase
	{
		const char* Route;
		Json Body;
		// Expected both as the HTTP status and as the code inside the envelope.
		int Status;
	};
	const FCase Cases[] = {
		{"/unit/", {{"keycodes", "tilos-a-1a"}}, 400},
		{"/unit/", {{"keycodes", {1, 2}}}, 400},
		{"/unit/", {{"homegroup_keycode", 5}}, 400},
		{"/unit/", {{"_price", "upwards"}}, 400},
		{"/unit/", {{"_sideways", "asc"}}, 400},
		{"/unit/", {{"pagination", {{"enabled", true}, {"results_per_page", 0}, {"page", 1}}}}, 400},
		{"/unit/", {{"pagination", {{"enabled", true}, {"results_per_page", 25}, {"page", 1.5}}}}, 400},
		{"/unit/", {{"pagination", "all"}}, 400},
		{"/unit/", {{"availability", {1, 2}}}, 400},
		{"/unitgroup/", {{"_price", "asc"}}, 400}, // unit groups have no price
		{"/company/", {{"homegroup_keycode", Json::array()}}, 400},
		{"/configurator/ug", {{"keycode", "ug-tilos-a"}, {"options", {{"homes", "yes"}}}}, 400},
		{"/configurator/u", {{"keycode", "tilos-a-1a"}}, 400},
		{"/configurator/u", {{"keycode", "nowhere"}, {"configuratorKeycodes", {"cfg-tilos-a-interiors"}}}, 404},
		{"/configurator/selected-products", {{"configuratorKeycodes", {"cfg-tilos-a-interiors"}}}, 400},
		{"/configurator/selected-products", {{"unit", ""}}, 404},
		{"/configurator/save", {{"home", "tilos-a-1a"}}, 400},
		{"/configurator/save", {{"home", "tilos-a-1a"}, {"products", {5002, "5003"}}}, 400},
		{"/configurator/save", {{"home", "tilos-a-1a"}, {"products", {5062, 5002, 5003}}}, 400}, // two worktops
		{"/configurator/save", {{"home", "tilos-a-1a"}, {"products", {5062, 6001}}}, 400},       // a penthouse finish
		{"/configurator/save", {{"home", "tilos-a-1a"}, {"products", {99999}}}, 400},
		{"/configurator/save", {{"home", "nowhere"}, {"products", {5002}}}, 404},
		{"/configurator/", Json::object(), 501},
	};
	// Every case carries a valid key and guest token, so the status depends on the route and body
	// and not on credentials.
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(std::string(Case.Route) + " " + Case.Body.dump());
		const httplib::Result Reply = Post(Case.Route, Case.Body.dump(), {{"Apikey", SampleApiKey}, {"Authorization", "Bearer " + Guest}});
		ASSERT_TRUE(Reply);
		EXPECT_EQ(Reply->status, Case.Status);
		ExpectErrorEnvelope(Reply->body, Case.Status);
	}
	// Some refused saves mix usable ids with a bad one, such as 5062 beside 6001. A save that
	// stored ids one by one before failing would leave 5062 here in place of 5061.
	EXPECT_EQ(SelectionOf(Call("/configurator/selected-products", {{"unit", "tilos-a-1a"}, {"configuratorKeycodes", {"cfg-tilos-a-interiors"}}})), Defaults);
}

} // namespace
} // namespace QuorvaneLocalTest

// Writes a local-service data folder holding generated projects (unit groups, their homes, companies and one
// configurator per unit group), the same bytes on every run so timings compare.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace QvBench
{
	// Builds three JSON documents as strings in one pass over the unit groups, writes them, then
	// lists the project folders in service.json. WriteGeneratedProjects handles one shape at a
	// time and stops at the first failure, so service.json appears only after every project has
	// succeeded. The documents point at each other by keycode: a unit names its group, a group its
	// homes and company, a configurator its group and homes, so each keycode must be spelled alike
	// everywhere. Text is joined without JSON escaping, so names, keys and Users must already be
	// valid where they are inserted.
	struct FGeneratedProject
	{
		int UnitGroups = 20;
		int UnitsPerGroup = 500;
		/** Homes each unit group's configurator applies to. */
		int ConfiguratorHomes = 50;
		std::string ApiKey = "bench-api-key";
		/** The project's folder under projects/ and its keycode's suffix. */
		std::string Name = "bench";
	};

	// The widths are minimums: group 3, unit 42 gives ug03-u0042, and unit 12345 gives
	// ug03-u12345, longer but not cut.
	inline std::string UnitKeycode(int Group, int Unit)
	{
		// Two ints at full width need 26 characters plus the terminator, so 32 bytes fit any
		// arguments.
		char Buffer[32];
		std::snprintf(Buffer, sizeof(Buffer), "ug%02d-u%04d", Group, Unit);
		return Buffer;
	}

	// The tag is part of the image's keycode, which keeps a unit's three images distinct. {cdn} is
	// written literally, not replaced here.
	inline std::string ImageJson(const std::string& Keycode, const char* Title, const char* Tag)
	{
		return "{\"keycode\":\"img-" + Keycode + "-" + Tag + "\",\"url\":\"{cdn}images/tilos-living-room.jpg\",\"title\":\"" + Title +
			"\",\"alt\":\"" + Title + " of " + Keycode + "\",\"tags\":{\"context\":\"view\",\"items\":[\"" + Tag + "\"]}}";
	}

	/** Writes projects/<Name>/{project,units,configurators}.json under Folder. */
	inline bool WriteGeneratedProject(const std::filesystem::path& Folder, const FGeneratedProject& Shape)
	{
		const std::filesystem::path ProjectFolder = Folder / "projects" / Shape.Name;
		// This overload throws on failure, so an unwritable folder surfaces as an exception and
		// not as a false return.
		std::filesystem::create_directories(ProjectFolder);

		// Restarted for each project, so a project's numbers don't depend on which projects were
		// written before it.
		uint32_t Seed = 20261217u;
		const auto Next = [&Seed]() {
			// Unsigned overflow wraps by definition and is part of the generator. The shift drops
			// the low bits, which repeat quickly in this kind of sequence, and leaves values below
			// 16,777,216.
			Seed = Seed * 1664525u + 1013904223u;
			return Seed >> 8;
		};

		std::string Project = "{\"project\":{\"keycode\":\"prj-" + Shape.Name + "\",\"apiKey\":{\"id\":1,\"apiKey\":\"" + Shape.ApiKey +
			"\"},\"name\":\"Generated project\",\"enable\":true},\"companies\":[";
		for (int Company = 0; Company < 2; ++Company)
		{
			const std::string Keycode = "cmp-bench-" + std::to_string(Company);
			// The comma goes before every element but the first, so no array ends in one; the
			// loops below do the same.
			Project += std::string(Company ? "," : "") + "{\"id\":" + std::to_string(Company + 1) + ",\"keycode\":\"" + Keycode +
				"\",\"displayname\":\"Bench company " + std::to_string(Company) + "\",\"slug\":\"" + Keycode + "\",\"logoLightTheme\":" +
				ImageJson(Keycode, "Logo", "Logo") + ",\"colorLight\":\"#1F4E79\",\"colorDark\":\"#78AADC\",\"description\":\"A generated company.\",\"website\":\"https://bench.example\"}";
		}
		Project += "],\"unitGroups\":[";
		std::string Units = "{\"units\":[";
		std::string Configurators = "{\"configurators\":[";
		// Runs on across groups to keep product ids unique: group 0 takes 1 to 9, group 1 starts
		// at 10.
		int ProductId = 1;
		for (int Group = 0; Group < Shape.UnitGroups; ++Group)
		{
			char GroupKeycode[32];
			std::snprintf(GroupKeycode, sizeof(GroupKeycode), "ug-bench-%02d", Group);
			const std::string GroupRef = std::string("{\"keycode\":\"") + GroupKeycode + "\",\"displayname\":\"Building " + std::to_string(Group) + "\",\"enabled\":true}";
			// Short entries for project.json, built in the same loop as the full records in Units
			// so both list the same homes.
			std::string Homes;
			for (int Unit = 0; Unit < Shape.UnitsPerGroup; ++Unit)
			{
				const std::string Keycode = UnitKeycode(Group, Unit);
				Homes += std::string(Unit ? "," : "") + "{\"keycode\":\"" + Keycode + "\",\"displayname\":\"Home " + Keycode + "\",\"reference\":\"REF-" + Keycode + "\"}";
				// Twenty homes share a floor, lettered A to T: unit 45 is on floor 2, door F.
				const int Floor = Unit / 20;
				// Drawn first because the bathrooms derive from it: 1 to 4 rooms give 1, 2, 2 and
				// 3.
				const int Rooms = 1 + static_cast<int>(Next() % 4);
				char Numbers[1024];
				// A fragment of the unit's object, without outer braces. Added fields must still
				// fit the buffer, as cut text would break the JSON.
				std::snprintf(Numbers, sizeof(Numbers),
					"\"availability\":%u,\"price\":%.1f,\"rooms\":%d,\"bathrooms\":%d,\"area\":%.1f,\"areaBuilt\":%.1f,\"areaUseful\":%.1f,\"areaCommon\":%.1f,"
					"\"areaTerrace\":%.1f,\"volumeId\":%d,\"homeType\":%u,\"homeAddress\":{\"building\":\"%d\",\"staircase\":\"1\",\"floor\":%d,\"floorLetter\":\"%c\","
					"\"normalized\":\"Generated street %d, floor %d, door %c\"}",
					1 + Next() % 3, 95000.0 + static_cast<double>(Next() % 400000), Rooms, 1 + Rooms / 2, 60.0 + Next() % 120, 50.0 + Next() % 100,
					40.0 + Next() % 90, static_cast<double>(Next() % 20), static_cast<double>(Next() % 40), Group * 1000 + Unit, 1 + Next() % 7, Group, Floor,
					'A' + Unit % 20, Group, Floor, 'A' + Unit % 20);
				// All groups share one units array, so unit 0 of group 1 needs a comma too. Group
				// 2, unit 7 gets id 200007; ids stay distinct up to 100,000 units per group.
				Units += std::string(Group || Unit ? "," : "") + "{\"id\":" + std::to_string(Group * 100000 + Unit) + ",\"keycode\":\"" + Keycode +
					"\",\"homeGroup\":" + GroupRef + ",\"displayname\":\"Home " + Keycode + "\",\"reference\":\"REF-" + Keycode + "\",\"phase\":\"Phase 1\"," +
					"\"dateReservation\":\"2025-01-15\",\"dateSold\":\"\",\"externalId\":\"ERP-" + Keycode + "\"," + Numbers + ",\"images\":[" +
					ImageJson(Keycode, "Floor plan", "Plan") + "," + ImageJson(Keycode, "Living room", "Interior") + "," + ImageJson(Keycode, "Terrace", "Exterior") +
					"],\"tags\":{\"context\":\"Features\",\"items\":[\"Terrace\",\"Air conditioning\",\"Fitted wardrobes\"]},\"garages\":[],\"boxrooms\":[]}";
			}
			Project += std::string(Group ? "," : "") + "{\"id\":" + std::to_string(Group + 1) + ",\"keycode\":\"" + GroupKeycode + "\",\"displayname\":\"Building " +
				std::to_string(Group) + "\",\"slug\":\"building-" + std::to_string(Group) + "\",\"company\":\"cmp-bench-" + std::to_string(Group % 2) +
				"\",\"description\":\"A generated building.\",\"enabled\":true,\"images\":[" + ImageJson(GroupKeycode, "Facade", "Exterior") + "],\"homes\":[" + Homes + "]}";

			std::string ConfiguratorHomes;
			// The second bound keeps a small group from naming homes it lacks: 50 wanted of 20
			// lists 20.
			for (int Unit = 0; Unit < Shape.ConfiguratorHomes && Unit < Shape.UnitsPerGroup; ++Unit)
			{
				ConfiguratorHomes += std::string(Unit ? "," : "") + "\"" + UnitKeycode(Group, Unit) + "\"";
			}
			std::string Rooms;
			for (int Room = 0; Room < 3; ++Room)
			{
				// Group 1, room 2 gets 2020, and its finish group 2021.
				const int RoomId = (Group + 1) * 1000 + Room * 10;
				std::string Products;
				for (int Product = 0; Product < 3; ++Product, ++ProductId)
				{
					// Prices run 0.0, 500.0, 1000.0, with the free product preselected.
					Products += std::string(Product ? "," : "") + "{\"id\":" + std::to_string(ProductId) + ",\"name\":\"Product " + std::to_string(ProductId) +
						"\",\"description\":\"A generated finish.\",\"price\":" + std::to_string(Product * 500) + ".0,\"thumbnail\":" +
						ImageJson("p" + std::to_string(ProductId), "Product", "Product") + ",\"isSelected\":" + (Product == 0 ? "true" : "false") + "}";
				}
				Rooms += std::string(Room ? "," : "") + "{\"id\":" + std::to_string(RoomId) + ",\"instance\":{\"keycode\":\"room-" + std::to_string(RoomId) +
					"\",\"name\":\"Room " + std::to_string(Room) + "\",\"type\":\"room\"},\"children\":[{\"id\":" + std::to_string(RoomId + 1) +
					",\"instance\":{\"keycode\":\"group-" + std::to_string(RoomId + 1) + "\",\"name\":\"Finish\",\"type\":\"group\"},\"children\":[" + Products + "]}]}";
			}
			Configurators += std::string(Group ? "," : "") + "{\"keycode\":\"cfg-" + GroupKeycode + "\",\"name\":\"Finishes " + std::to_string(Group) +
				"\",\"isPublic\":true,\"isLocked\":false,\"unitGroup\":\"" + GroupKeycode + "\",\"homeKeycodes\":[" + ConfiguratorHomes + "],\"rooms\":[" + Rooms + "]}";
		}
		Project += "]}";
		Units += "]}";
		Configurators += "]}";
		// Each temporary stream closes at the end of its statement, so the files are flushed
		// before the check below.
		std::ofstream(ProjectFolder / "project.json") << Project;
		std::ofstream(ProjectFolder / "units.json") << Units;
		std::ofstream(ProjectFolder / "configurators.json") << Configurators;
		return std::filesystem::exists(ProjectFolder / "configurators.json");
	}

	/** Writes every project and the service.json that lists them with Users (a JSON array of the service's users). */
	inline bool WriteGeneratedProjects(const std::filesystem::path& Folder, const std::vector<FGeneratedProject>& Shapes, const std::string& Users = "[]")
	{
		std::string Service = "{\"projects\":[";
		for (size_t Index = 0; Index < Shapes.size(); ++Index)
		{
			if (!WriteGeneratedProject(Folder, Shapes[Index]))
			{
				return false;
			}
			Service += std::string(Index ? "," : "") + "\"projects/" + Shapes[Index].Name + "\"";
		}
		// Users is inserted as raw JSON, so it must be a complete array.
		std::ofstream(Folder / "service.json") << Service << "],\"users\":" << Users << "}";
		return std::filesystem::exists(Folder / "service.json");
	}
}

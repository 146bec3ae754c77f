// Builds a realistic unit-listing reply (the service's envelope around 10,000 unit records, about 5 MB), the same
// bytes on every run so timings compare.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace QvBench
{
	inline std::string GenerateUnitReply(int UnitCount = 10000)
	{
		static const char* const Availability[] = {"available", "reserved", "sold", "blocked"};

		std::string Out;
		Out.reserve(static_cast<size_t>(UnitCount) * 560 + 256);
		Out += R"({"error":false,"code":200,"message":"Ok","content":{"total":)";
		Out += std::to_string(UnitCount);
		Out += R"(,"page":1,"data":[)";

		uint32_t Seed = 12345u;
		// Steps a linear congruential generator whose unsigned arithmetic wraps modulo 2^32. The
		// low eight bits are dropped because they repeat in short cycles; the lowest one merely
		// alternates. Adding, removing or reordering a call shifts the values drawn after it.
		const auto Next = [&Seed]() {
			Seed = Seed * 1664525u + 1013904223u;
			return Seed >> 8;
		};

		char Buffer[2048];
		for (int Index = 0; Index < UnitCount; ++Index)
		{
			const int Floor = static_cast<int>(Next() % 25);
			const int Bedrooms = 1 + static_cast<int>(Next() % 4);
			const double Built = 45.0 + static_cast<double>(Next() % 15000) / 100.0;
			const double Price = 95000.0 + static_cast<double>(Next() % 90000000) / 100.0;
			const char* Status = Availability[Next() % 4];
			// The template leaves the images array open for the loop below to fill. Bathrooms
			// follow from bedrooms by integer division: 1 gives 1, 2 and 3 give 2, 4 gives 3.
			int Length = std::snprintf(Buffer, sizeof(Buffer),
				R"(%s{"keycode":"QV-%06d","name":"Unit %d, Tower %c","floor":%d,"availability":"%s","price":%.2f,)"
				R"("areas":{"built":%.2f,"useful":%.2f,"terrace":%.1f},"rooms":{"bedrooms":%d,"bathrooms":%d},"images":[)",
				Index == 0 ? "" : ",", Index, Index, 'A' + Index % 6, Floor, Status, Price, Built, Built * 0.82,
				static_cast<double>(Next() % 300) / 10.0, Bedrooms, 1 + Bedrooms / 2);
			// snprintf returns the length the full text needs even when it has to cut it, so
			// Buffer must stay larger than the longest piece, or this append would read past its
			// end.
			Out.append(Buffer, static_cast<size_t>(Length));
			for (int Image = 0; Image < 2; ++Image)
			{
				Length = std::snprintf(Buffer, sizeof(Buffer),
					R"(%s{"url":"https://cdn.quorvane.test/u/QV-%06d/%d.jpg","width":1920,"height":1080,"primary":%s})",
					Image == 0 ? "" : ",", Index, Image, Image == 0 ? "true" : "false");
				Out.append(Buffer, static_cast<size_t>(Length));
			}
			Length = std::snprintf(Buffer, sizeof(Buffer),
				R"(],"location":{"building":"%c","staircase":%d,"door":"%c","coordinates":{"x":%.3f,"y":%.3f}},"promotion":null})",
				'A' + Index % 6, 1 + Index % 3, 'A' + Index % 4, static_cast<double>(Next() % 100000) / 1000.0,
				-static_cast<double>(Next() % 100000) / 1000.0);
			Out.append(Buffer, static_cast<size_t>(Length));
		}
		// Closes the data array, content and the envelope; with a UnitCount of 0 the loop adds
		// nothing and data is an empty array.
		Out += "]}}";
		return Out;
	}
}

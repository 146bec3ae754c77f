#!/usr/bin/env python3
"""Writes the sample projects of the local service: Data/projects/<name>/{project,units,configurators}.json.

Deterministic. Run after changing it; the JSON it writes is committed, so the service needs no generation step:
    python3 Scripts/make-sample-projects.py [Data/projects]
Strings that begin with "{cdn}" are CDN paths; the service replaces the marker with its own CDN root when it loads.
"""

import json
import os
import random
import sys

AVAILABLE, RESERVED, SOLD, NOT_RELEASED = 1, 2, 3, 0
FLAT, GROUND_FLOOR, DUPLEX, LOFT, PENTHOUSE = 1, 2, 3, 4, 5


def image(keycode, file, title, alt, *tags):
    return {"keycode": keycode, "url": "{cdn}images/" + file, "title": title, "alt": alt,
            "tags": {"context": "view", "items": list(tags)}}


def address(building, normalized, floor=None, letter="", staircase="1"):
    record = {"building": building, "staircase": staircase}
    if floor is not None:  # a building's own address has no floor
        record["floor"] = floor
    record["floorLetter"] = letter
    record["normalized"] = normalized
    return record


def floor_name(floor, top):
    return "Bajo" if floor == 0 else ("Ático" if floor == top else f"{floor}º")


BROCHURE = {
    "keycode": "pdf-los-tilos-brochure",
    "name": "Residencial Los Tilos - brochure",
    "extension": "pdf",
    "contentType": "application/pdf",
    "url": "{cdn}files/brochure-los-tilos.pdf",
    "pdf2images_callback": "",
    "pdf_images": [image(f"img-los-tilos-brochure-p{page}", f"brochure-los-tilos-page-{page}.png",
                         f"Brochure page {page}", f"Page {page} of the brochure", "Brochure") for page in (1, 2, 3)],
}

ORIENTATIONS = ("n", "ne", "e", "se", "s", "sw", "w", "nw")
ORIENTATION_TAGS = {"n": "North", "ne": "North-east", "e": "East", "se": "South-east", "s": "South",
                    "sw": "South-west", "w": "West", "nw": "North-west"}

# Typologies by door letter: bedrooms, bathrooms, useful m2, terrace m2, plan image, facing.
TYPOLOGIES = {
    "A": (3, 2, 94.5, 12.0, "tilos-plan-3bed.png", ("s", "se")),
    "B": (2, 2, 78.2, 9.5, "tilos-plan-2bed.png", ("s", "sw")),
    "C": (2, 1, 69.8, 7.0, "tilos-plan-2bed.png", ("n", "nw")),
    "D": (1, 1, 52.4, 5.5, "tilos-plan-1bed.png", ("n", "ne")),
    "E": (4, 2, 116.0, 14.0, "tilos-plan-3bed.png", ("e", "se")),
}
PENTHOUSE_TYPOLOGY = (3, 2, 121.0, 58.0, "tilos-plan-penthouse.png", ("s", "se", "sw"))


def make_availability(rng, count):
    # Every state appears in every building; the rest follows a typical sales curve.
    states = [AVAILABLE, RESERVED, SOLD, NOT_RELEASED]
    states += rng.choices([AVAILABLE, RESERVED, SOLD, NOT_RELEASED], weights=[52, 18, 25, 5], k=count - len(states))
    rng.shuffle(states)
    return states


def date_in(rng, year_from, year_to):
    return f"{rng.randint(year_from, year_to)}-{rng.randint(1, 12):02d}-{rng.randint(1, 28):02d}"


def los_tilos():
    rng = random.Random(20240611)
    street = "Avenida de los Tilos 12"
    town = "28400 Collado Alto"
    companies = [
        {
            "id": 31, "keycode": "cmp-valdecierzo", "displayname": "Promociones Valdecierzo",
            "fiscalVat": "ESB84512937", "fiscalRegistration": "Registro Mercantil de Madrid, tomo 41235, folio 112, hoja M-731204",
            "slug": "promociones-valdecierzo",
            "logoLightTheme": image("img-valdecierzo-logo-light", "valdecierzo-logo-light.png", "Promociones Valdecierzo", "Logo of Promociones Valdecierzo", "Logo"),
            "logoDarkTheme": image("img-valdecierzo-logo-dark", "valdecierzo-logo-dark.png", "Promociones Valdecierzo", "Logo of Promociones Valdecierzo on dark", "Logo"),
            "colorLight": "#1F4E79", "colorDark": "#78AADC",
            "description": "Residential developer building energy-efficient homes in the north of Madrid since 1998.",
            "website": "https://www.valdecierzo.example",
        },
        {
            "id": 32, "keycode": "cmp-almendral", "displayname": "Constructora Almendral",
            "fiscalVat": "ESA28731546", "fiscalRegistration": "Registro Mercantil de Madrid, tomo 18840, folio 57, hoja M-329118",
            "slug": "constructora-almendral",
            "logoLightTheme": image("img-almendral-logo-light", "almendral-logo-light.png", "Constructora Almendral", "Logo of Constructora Almendral", "Logo"),
            "logoDarkTheme": image("img-almendral-logo-dark", "almendral-logo-dark.png", "Constructora Almendral", "Logo of Constructora Almendral on dark", "Logo"),
            # Linear colour components, the other form a colour may take in a reply.
            "colorLight": {"R": 0.4342, "G": 0.1221, "B": 0.0343, "A": 1.0},
            "colorDark": {"R": 0.7913, "G": 0.3049, "B": 0.1274, "A": 1.0},
            "description": "General contractor and co-developer of the second phase.",
            "website": "https://www.almendral.example",
        },
    ]
    logo = image("img-los-tilos-logo", "tilos-logo.png", "Residencial Los Tilos", "Logo of Residencial Los Tilos", "Logo")
    buildings = [
        # letter, keycode, name, slug, company, phase, doors per floor, images, amenities
        ("A", "ug-tilos-a", "Edificio Tilo (bloque A)", "edificio-tilo", "cmp-valdecierzo", "Fase 1", "ABCD",
         [image("img-tilos-a-facade", "tilos-building-a-facade.jpg", "Building A", "South facade of building A", "Exterior"),
          image("img-tilos-a-garden", "tilos-building-a-garden.jpg", "Garden", "Communal garden of building A", "Exterior")],
         ["Garden", "Playground", "Concierge", "Bicycle storage"]),
        ("B", "ug-tilos-b", "Edificio Olmo (bloque B)", "edificio-olmo", "cmp-almendral", "Fase 2", "ABCDE",
         [image("img-tilos-b-facade", "tilos-building-b-facade.jpg", "Building B", "South facade of building B", "Exterior"),
          image("img-tilos-b-pool", "tilos-building-b-pool.jpg", "Pool", "Pool and solarium of building B", "Exterior")],
         ["Pool", "Gym", "Garden", "Electric car charging"]),
    ]
    top = 6
    unit_groups, units = [], []
    for index, (letter, keycode, name, slug, company, phase, doors, gallery, amenities) in enumerate(buildings):
        building_address = address(letter, f"{street}, bloque {letter}, {town}")
        info = {"keycode": keycode, "displayname": name, "slug": slug, "logo": logo, "address": building_address, "enabled": True}
        homes = [(floor, door) for floor in range(top) for door in doors] + [(top, door) for door in "AB"]
        states = make_availability(rng, len(homes))

        garages, boxrooms = [], []
        garage_count, boxroom_count = (8, 4) if letter == "A" else (6, 4)
        for number in range(1, garage_count + 1):
            garages.append({
                "keycode": f"tilos-{letter.lower()}-g{number:02d}", "displayname": f"Plaza de garaje {letter}-{number}",
                "reference": f"TIL-{letter}-G{number:02d}", "price": float(rng.choice([17500, 19000, 21500, 24000])),
                "freeSale": True, "floor": -1, "areaBuilt": round(rng.uniform(24.0, 31.0), 1),
                "areaUseful": round(rng.uniform(11.5, 14.0), 1), "dateReservation": "", "dateSold": "",
                "externalId": f"ERP-TIL-{letter}G{number:02d}", "availability": AVAILABLE})
        for number in range(1, boxroom_count + 1):
            boxrooms.append({
                "keycode": f"tilos-{letter.lower()}-t{number:02d}", "displayname": f"Trastero {letter}-{number}",
                "reference": f"TIL-{letter}-T{number:02d}", "price": float(rng.choice([5900, 6800, 7500, 8900])),
                "freeSale": True, "floor": -1, "areaUseful": round(rng.uniform(4.5, 8.0), 1),
                "areaBuilt": round(rng.uniform(6.0, 10.0), 1), "dateReservation": "", "dateSold": "",
                "availability": AVAILABLE})

        group_units = []
        for number, ((floor, door), state) in enumerate(zip(homes, states)):
            bedrooms, bathrooms, useful, terrace, plan, facing = PENTHOUSE_TYPOLOGY if floor == top else TYPOLOGIES[door]
            home_type = PENTHOUSE if floor == top else GROUND_FLOOR if floor == 0 else FLAT
            if letter == "B" and (floor, door) == (1, "E"):
                home_type = LOFT
            if letter == "B" and floor == 5 and door in "AB":
                home_type = DUPLEX
                useful += 38.0
                bedrooms += 1
            if floor == 0:
                terrace += 30.0  # private garden
            built = round(useful * 1.19, 1)
            common = round(built * 0.11, 1)
            price = (useful * 2950 + terrace * 900) * (1 + 0.018 * floor) * (1.04 if "s" in facing else 1.0)
            price = float(round(price / 500) * 500)
            label = floor_name(floor, top)
            door_label = f"{label} {door}"
            unit_keycode = f"tilos-{letter.lower()}-{floor}{door.lower()}"
            tags = ["Terrace", "Air conditioning", "Underfloor heating", "Fitted wardrobes"]
            tags += ["Garden"] if floor == 0 else []
            tags += ["South facing"] if "s" in facing else []
            tags += ["Corner unit"] if door in ("A", doors[-1]) else []
            images = [image(f"img-{plan[:-4]}", plan, "Floor plan", f"Floor plan of a {bedrooms}-bedroom home", "Plan"),
                      image("img-tilos-living-room", "tilos-living-room.jpg", "Living room", "Living room with terrace", "Interior"),
                      image("img-tilos-kitchen", "tilos-kitchen.jpg", "Kitchen", "Open kitchen", "Interior"),
                      image("img-tilos-terrace", "tilos-terrace.jpg", "Terrace", "Terrace", "Exterior")]
            if door in "AB" or floor == top:
                images.insert(1, image("img-tilos-living-360", "tilos-living-360.jpg", "360 view", "360 view of the living room", "360", "Interior"))
            unit = {
                "id": 1000 * (index + 1) + number + 1,
                "keycode": unit_keycode,
                "homeGroup": info,
                "availability": state,
                "images": images,
                "displayname": f"Bloque {letter} {door_label}",
                "reference": f"TIL-{letter}-{floor:02d}{door}",
                "price": price,
                "rooms": bedrooms,
                "bathrooms": bathrooms,
                "dateReservation": date_in(rng, 2023, 2024) if state in (RESERVED, SOLD) else "",
                "dateSold": date_in(rng, 2024, 2025) if state == SOLD else "",
                "phase": phase,
                "area": round(built + common + terrace, 1),
                "areaBuilt": built,
                "areaUseful": round(useful, 1),
                "areaCommon": common,
                "areaTerrace": terrace,
                "externalId": f"ERP-TIL-{letter}{floor:02d}{door}",
                "volumeId": 100 * (index + 1) + floor * 10 + "ABCDE".index(door) + 1,
                "tags": {"context": "Features", "items": tags},
                "homeAddress": address(letter, f"{street}, bloque {letter}, {door_label}, {town}", floor, door),
                "homeType": home_type,
                "garages": [],
                "boxrooms": [],
                "description": f"{bedrooms}-bedroom home of {round(useful)} m2 with {round(terrace)} m2 of "
                               f"{'garden' if floor == 0 else 'terrace'}, facing {', '.join(ORIENTATION_TAGS[f] for f in facing).lower()}.",
                "files": {"pdfs": [BROCHURE]},
                "orientation": {o: o in facing for o in ORIENTATIONS},
            }
            group_units.append(unit)

        # The larger homes are sold with a garage, and some with a box room; the rest of both are for free sale.
        large = [u for u in group_units if u["rooms"] >= 3]
        for garage, unit in zip(garages[:-3], large):
            garage["freeSale"] = False
            garage["availability"] = unit["availability"]
            garage["dateReservation"], garage["dateSold"] = unit["dateReservation"], unit["dateSold"]
            unit["garages"].append(garage)
        for boxroom, unit in zip(boxrooms[:2], large[::2]):
            boxroom["freeSale"] = False
            boxroom["availability"] = unit["availability"]
            boxroom["dateReservation"], boxroom["dateSold"] = unit["dateReservation"], unit["dateSold"]
            unit["boxrooms"].append(boxroom)
        for annex in garages + boxrooms:
            if annex["freeSale"] and rng.random() < 0.3:
                annex["availability"] = SOLD
                annex["dateReservation"] = date_in(rng, 2023, 2024)
                annex["dateSold"] = date_in(rng, 2024, 2025)

        unit_groups.append({
            "id": 11 + index,
            "keycode": keycode,
            "displayname": name,
            "slug": slug,
            "address": building_address,
            "logo": logo,
            "description": f"{len(group_units)} homes on seven floors with garages and box rooms on floor -1. {phase} of Residencial Los Tilos.",
            "images": gallery,
            "tags": {"context": "Amenities", "items": amenities},
            "homes": [{"keycode": u["keycode"], "displayname": u["displayname"], "reference": u["reference"]} for u in group_units],
            "garages": garages,
            "boxrooms": boxrooms,
            "enabled": True,
            "files": [{k: BROCHURE[k] for k in ("keycode", "name", "extension", "contentType", "url")}],
            "company": company,
        })
        units += group_units

    project = {
        "project": {"keycode": "prj-los-tilos", "apiKey": {"id": 101, "apiKey": "local-dev-api-key"},
                    "name": "Residencial Los Tilos", "enable": True},
        "featureTags": [
            {"context": "Amenities", "items": ["Pool", "Gym", "Garden", "Playground", "Concierge", "Bicycle storage", "Electric car charging"]},
            {"context": "Features", "items": ["Terrace", "Garden", "Air conditioning", "Underfloor heating", "Fitted wardrobes", "South facing", "Corner unit"]},
            {"context": "Orientation", "items": list(ORIENTATION_TAGS.values())},
            {"context": "view", "items": ["360", "Exterior", "Interior", "Plan", "Logo", "Brochure", "Product"]},
        ],
        "companies": companies,
        "unitGroups": unit_groups,
    }
    return project, units, los_tilos_configurators(units)


def product(pid, name, price, thumbnail, description, selected=False):
    return {"id": pid, "name": name, "description": description, "price": float(price),
            "thumbnail": image(f"img-product-{thumbnail}", f"product-{thumbnail}.png", name, name, "Product"),
            "isSelected": selected}


def node(nid, name, kind, children):
    return {"id": nid, "instance": {"keycode": f"{kind}-{nid}", "name": name, "type": kind}, "children": children}


def los_tilos_configurators(units):
    flats = [u["keycode"] for u in units if u["homeGroup"]["keycode"] == "ug-tilos-a" and u["homeType"] != PENTHOUSE]
    penthouses = [u["keycode"] for u in units if u["homeGroup"]["keycode"] == "ug-tilos-a" and u["homeType"] == PENTHOUSE]
    # The first product of every group is the finish a home gets when nothing was chosen.
    interiors = [
        node(101, "Kitchen", "room", [
            node(1011, "Worktop", "group", [
                product(5001, "White quartz worktop", 0, "worktop-white-quartz", "Engineered quartz, 20 mm, polished edge.", True),
                product(5002, "Black granite worktop", 1450, "worktop-black-granite", "Natural granite, 30 mm, honed finish."),
                product(5003, "Solid oak worktop", 980, "worktop-oak", "Oiled solid oak, 40 mm.")]),
            node(1012, "Cabinet fronts", "group", [
                product(5011, "Matt white fronts", 0, "cabinet-white", "Handle-less lacquered fronts.", True),
                product(5012, "Sage green fronts", 620, "cabinet-sage", "Lacquered fronts in sage green.")]),
            node(1013, "Floor", "group", [
                product(5021, "Grey porcelain kitchen floor", 0, "floor-grey-porcelain", "Large-format porcelain, 60 x 120 cm.", True),
                product(5022, "Oak laminate kitchen floor", 540, "floor-oak", "Water-resistant oak-effect laminate.")])]),
        node(102, "Bathroom", "room", [
            node(1021, "Wall tiles", "group", [
                product(5031, "White gloss tiles", 0, "tiles-white-gloss", "Ceramic wall tiles, 30 x 90 cm.", True),
                product(5032, "Sand matte tiles", 380, "tiles-sand-matte", "Porcelain wall tiles with a stone texture.")]),
            node(1022, "Washbasin", "group", [
                product(5041, "Ceramic washbasin", 0, "washbasin-ceramic", "Suspended vanity unit with ceramic basin.", True),
                product(5042, "Natural stone washbasin", 640, "washbasin-stone", "Travertine countertop basin.")]),
            node(1023, "Shower", "group", [
                product(5051, "Shower tray", 0, "shower-tray", "Resin shower tray with screen.", True),
                product(5052, "Walk-in glass shower", 890, "shower-glass", "Floor-level walk-in shower with fixed glass.")])]),
        node(103, "Living room", "room", [
            node(1031, "Floor", "group", [
                product(5061, "Oak laminate living floor", 0, "floor-oak", "Oak-effect laminate, AC5.", True),
                product(5062, "Walnut parquet", 1200, "floor-walnut", "Engineered walnut parquet."),
                product(5063, "Grey porcelain living floor", 350, "floor-grey-porcelain", "Porcelain continuing the kitchen floor.")])]),
    ]
    penthouse = [
        node(201, "Kitchen", "room", [
            node(2011, "Worktop", "group", [
                product(6001, "Penthouse white quartz worktop", 0, "worktop-white-quartz", "Quartz with waterfall island end.", True),
                product(6002, "Penthouse black granite worktop", 1900, "worktop-black-granite", "Granite with waterfall island end.")]),
            node(2012, "Floor", "group", [
                product(6011, "Penthouse walnut kitchen floor", 0, "floor-walnut", "Engineered walnut parquet.", True),
                product(6012, "Penthouse grey porcelain kitchen floor", 0, "floor-grey-porcelain", "Large-format porcelain.")])]),
        node(202, "Bathroom", "room", [
            node(2021, "Wall tiles", "group", [
                product(6021, "Penthouse sand matte tiles", 0, "tiles-sand-matte", "Porcelain with a stone texture.", True),
                product(6022, "Penthouse white gloss tiles", 0, "tiles-white-gloss", "Ceramic wall tiles.")]),
            node(2022, "Washbasin", "group", [
                product(6031, "Penthouse natural stone washbasin", 0, "washbasin-stone", "Double travertine basin.", True),
                product(6032, "Penthouse ceramic washbasin", -150, "washbasin-ceramic", "Double ceramic basin.")])]),
        node(203, "Terrace", "room", [
            node(2031, "Decking", "group", [
                product(6041, "Composite decking", 0, "floor-grey-porcelain", "Grey composite boards.", True),
                product(6042, "Teak decking", 2100, "floor-oak", "Solid teak boards.")])]),
    ]
    return [
        {"keycode": "cfg-tilos-a-interiors", "name": "Interior finishes", "isPublic": True, "isLocked": False,
         "unitGroup": "ug-tilos-a", "homeKeycodes": flats, "rooms": interiors},
        {"keycode": "cfg-tilos-a-penthouse", "name": "Penthouse finishes", "isPublic": False, "isLocked": False,
         "unitGroup": "ug-tilos-a", "homeKeycodes": penthouses, "rooms": penthouse},
    ]


def jardines_mirador():
    rng = random.Random(31)
    town = "Calle del Mirador 3, 29602 Sierra Blanca"
    logo = image("img-mirador-logo", "mirador-logo.png", "Jardines del Mirador", "Logo of Jardines del Mirador", "Logo")
    building_address = address("1", town)
    info = {"keycode": "ug-mirador-torre", "displayname": "Torre Mirador", "slug": "torre-mirador", "logo": logo,
            "address": building_address, "enabled": True}
    states = make_availability(rng, 8)
    units = []
    for number, ((floor, door), state) in enumerate(zip([(f, d) for f in range(1, 5) for d in "AB"], states)):
        useful = 41.5 if door == "A" else 47.0
        built = round(useful * 1.2, 1)
        units.append({
            "id": 9001 + number, "keycode": f"mirador-{floor}{door.lower()}", "homeGroup": info, "availability": state,
            "images": [image("img-mirador-plan-studio", "mirador-plan-studio.png", "Floor plan", "Studio floor plan", "Plan"),
                       image("img-mirador-facade", "mirador-tower-facade.jpg", "Torre Mirador", "The tower", "Exterior")],
            "displayname": f"Estudio {floor}º {door}", "reference": f"MIR-{floor:02d}{door}",
            "price": float(round((useful * 4100 * (1 + 0.03 * floor)) / 500) * 500), "rooms": 1, "bathrooms": 1,
            "dateReservation": date_in(rng, 2024, 2025) if state in (RESERVED, SOLD) else "",
            "dateSold": date_in(rng, 2025, 2025) if state == SOLD else "", "phase": "Fase única",
            "area": round(built * 1.1 + 6.0, 1), "areaBuilt": built, "areaUseful": useful,
            "areaCommon": round(built * 0.1, 1), "areaTerrace": 6.0, "externalId": f"ERP-MIR-{floor:02d}{door}",
            "volumeId": 10 * floor + "AB".index(door) + 1, "tags": {"context": "Features", "items": ["Sea view", "Terrace"]},
            "homeAddress": address("1", f"{town}, {floor}º {door}", floor, door), "homeType": LOFT if floor == 4 else FLAT,
            "garages": [], "boxrooms": [], "description": "Studio with sea view and a small terrace.", "files": {"pdfs": []},
            "orientation": {o: o in (("s", "sw") if door == "A" else ("s", "se")) for o in ORIENTATIONS},
        })
    garages = [{"keycode": f"mirador-g{n}", "displayname": f"Plaza {n}", "reference": f"MIR-G{n}", "price": 15000.0,
                "freeSale": True, "floor": -1, "areaBuilt": 25.0, "areaUseful": 12.5, "dateReservation": "",
                "dateSold": "", "externalId": f"ERP-MIR-G{n}", "availability": AVAILABLE} for n in (1, 2)]
    boxrooms = [{"keycode": "mirador-t1", "displayname": "Trastero 1", "reference": "MIR-T1", "price": 5200.0,
                 "freeSale": True, "floor": -1, "areaUseful": 4.8, "areaBuilt": 6.1, "dateReservation": "",
                 "dateSold": "", "availability": RESERVED}]
    project = {
        "project": {"keycode": "prj-jardines-mirador", "apiKey": {"id": 102, "apiKey": "local-dev-api-key-2"},
                    "name": "Jardines del Mirador", "enable": True},
        "featureTags": [{"context": "Features", "items": ["Sea view", "Terrace"]},
                        {"context": "view", "items": ["Exterior", "Plan", "Logo"]}],
        "companies": [{
            "id": 41, "keycode": "cmp-serrano", "displayname": "Hábitat Serrano", "fiscalVat": "ESB29911834",
            "fiscalRegistration": "Registro Mercantil de Málaga, tomo 5120, folio 88, hoja MA-118204", "slug": "habitat-serrano",
            "logoLightTheme": image("img-serrano-logo-light", "serrano-logo-light.png", "Hábitat Serrano", "Logo of Hábitat Serrano", "Logo"),
            "logoDarkTheme": image("img-serrano-logo-dark", "serrano-logo-dark.png", "Hábitat Serrano", "Logo of Hábitat Serrano on dark", "Logo"),
            "colorLight": "#C87828", "colorDark": "#F0A050", "description": "Coastal homes developer.",
            "website": "https://www.habitatserrano.example"}],
        "unitGroups": [{
            "id": 21, "keycode": "ug-mirador-torre", "displayname": "Torre Mirador", "slug": "torre-mirador",
            "address": building_address, "logo": logo, "description": "Eight studios over the bay.",
            "images": [image("img-mirador-facade", "mirador-tower-facade.jpg", "Torre Mirador", "The tower", "Exterior")],
            "tags": {"context": "Amenities", "items": ["Rooftop terrace"]},
            "homes": [{"keycode": u["keycode"], "displayname": u["displayname"], "reference": u["reference"]} for u in units],
            "garages": garages, "boxrooms": boxrooms, "enabled": True, "files": [], "company": "cmp-serrano"}],
    }
    return project, units, []


def write(folder, name, value):
    with open(os.path.join(folder, name), "w", encoding="utf-8") as out:
        json.dump(value, out, ensure_ascii=False, indent=1)
        out.write("\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Data", "projects")
    for folder, (project, units, configurators) in (("los-tilos", los_tilos()), ("jardines-mirador", jardines_mirador())):
        path = os.path.join(root, folder)
        os.makedirs(path, exist_ok=True)
        write(path, "project.json", project)
        write(path, "units.json", {"units": units})
        write(path, "configurators.json", {"configurators": configurators})


if __name__ == "__main__":
    main()

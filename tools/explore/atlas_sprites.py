# What each sprite of the explore atlas shows, and where it sits in the atlas picture. The explore
# generator writes the atlas description (content/Explore/Atlas/Explore.json) from this layout and
# the drawing list tools/explore/atlas/sprites.json, from which tools/explore/atlas paints the
# picture (content/Explore/Atlas/Explore.png). After changing a name or a drawing here, run the
# generator and then the atlas tool (see tools/explore/atlas/CMakeLists.txt).
#
# A drawing is a list of layers painted in order, each in a share of the sprite's rectangle
# ("area": [x, y, width, height], default the whole sprite): {"creature": key} (seen from above),
# {"thing": key} (the quiz tool's pictures of things), {"icon": name} (the atlas tool's own icons),
# {"text": words, "colour": [r, g, b], "banner": [r, g, b]}.

ATLAS_WIDTH = 1024
GAP = 2

# Sprites drawn larger than the 64 x 64 default (width, height).
SIZES = {"Background": (128, 72), "TopBar": (256, 32), "BottomBar": (256, 48), "Panel": (128, 96),
         "Switch": (128, 48), "WorldMapFlat": (256, 128), "Glow": (128, 128), "Ring": (128, 128),
         "DragHint": (128, 64), "ARContainer": (128, 72), "Dial": (128, 128)}
WIDE = ("Title", "MapText", "WorldMap", "Weight")  # creature text sprites: 252 x 48, four a row

# Things of the quiz tool that stand for a habitat or a food; None: the atlas tool's own icon.
HABITAT_THINGS = {"Farmland": "Meadow", "Forest": "Tree", "Grassland": "Grass", "Leaves": "Leaf",
                  "Mountain": None, "Rainforest": None, "Oceans": "Sea", "Freshwater": "Pond",
                  "Seaice": "Snow", "Coastline": None, "Desert": "Desert"}
DIET_THINGS = {"Bat": None, "Bird": "Bird", "Bugs": "Bug", "Cattle": "Cow", "Decay": "Log", "Frog": "Frog",
               "Fruit": "Fruit", "Honey": None, "Leaf": "Leaf", "Lizard": "Lizard", "Mouse": None,
               "Snail": "SnailShell", "Snake": None, "Spider": "creature:Spider", "TreeSap": "Wood",
               "TropicalFlower": "Flower", "Vomit": "Crumbs", "Worms": "Grub", "Zebra": "Cow",
               "Wildebeest": "Cow", "Rabbit": "Rabbit", "Fish": "Fish", "Buffalo": "Cow", "WildPig": None,
               "Deer": "Sheep", "Seal": "Fish", "Caribou": "Cow", "Antelope": "Sheep", "Squid": None,
               "Ducks": "Bird"}
MODE_ICONS = {"Normal": "Eye", "Points": "HotSpots", "Zoom": "Magnifier", "Earth": "Globe", "Quiz": "Question"}
FACT_GLYPHS = {"Habitat": "thing:Tree", "Diet": "thing:Fruit", "Lifespan": "Hourglass", "Weight": "Scale",
               "Size": "Ruler", "Location": "Globe"}

WHITE, INK = [255, 255, 255], [40, 40, 40]


def display_name(key):
    return {"StickInsect": "Stick insect", "AABattery": "AA battery", "RiceGrain": "Rice grain"}.get(key, key)


def grams(w):
    return ("%g g" % w) if w >= 0.1 else ("%g mg" % round(w * 1000, 3))


def picture(ref):
    """A layer for a thing key, a "creature:" key or one of the tool's own icons."""
    if ref is None: return None
    if ref.startswith("creature:"): return {"creature": ref.split(":", 1)[1]}
    if ref.startswith("thing:"): return {"thing": ref.split(":", 1)[1]}
    return {"thing": ref}


def lifespan_words(key):
    words = {"OneYear": "1 year", "FourYears": "4 years", "FourMonths": "4 months", "FiveYears": "5 years",
             "FiveMonths": "5 months", "SixYears": "6 years", "TwentyfiveYears": "25 years"}
    return words.get(key, key)


def drawings(creatures, records, props, habitats, diets, modes, frames, ui_sprites):
    """Every sprite name with its drawing."""
    d = {}
    for c in creatures:
        r = records[c]
        name = display_name(c)
        me = {"creature": c}
        d[c + "Icon"] = [{"icon": "RoundButton"}, dict(me, area=[0.12, 0.12, 0.76, 0.76])]
        d[c + "SizeIcon"] = [me]
        d[c + "Title"] = [{"text": name, "colour": WHITE, "banner": [60, 120, 50]}]
        first_habitat = HABITAT_THINGS.get(r["hab"][0])
        d[c + "Habitat"] = [picture(first_habitat) or {"icon": r["hab"][0]}, dict(me, area=[0.5, 0.45, 0.5, 0.55])]
        food = next((f for f in r["diet"] if f != "Empty"), None)
        d[c + "Diet"] = [dict(picture(DIET_THINGS.get(food)) or {"icon": food}, area=[0, 0.2, 0.6, 0.6]),
                         dict(me, area=[0.45, 0.3, 0.55, 0.7])]
        d[c + "Lifespan"] = [{"icon": "Hourglass", "area": [0, 0, 0.55, 0.75]}, dict(me, area=[0.5, 0.1, 0.5, 0.6]),
                             {"text": lifespan_words(r["life"]), "colour": INK, "area": [0, 0.72, 1, 0.28]}]
        d[c + "Size"] = [{"icon": "Ruler", "area": [0, 0.6, 1, 0.4]}, dict(me, area=[0.2, 0, 0.6, 0.6])]
        d[c + "Weight"] = [{"text": grams(r["w"]), "colour": INK}]
        d[c + "MapFocus"] = [{"icon": "Halo"}]
        d[c + "MapText"] = [{"text": "Where the " + name.lower() + " lives", "colour": WHITE, "banner": [40, 90, 160]}]
        d[c + "WorldMap"] = [{"text": name + ": its home on the globe", "colour": WHITE, "banner": [40, 90, 160]}]
    for p in props:
        d[p] = [{"thing": p}]
        weight = next(r["pw"] for r in records.values() if r["prop"] == p)
        d[p + "Weight"] = [{"text": grams(weight), "colour": INK}]
    for h in habitats:
        d[h] = [] if h == "Empty" else [picture(HABITAT_THINGS.get(h)) or {"icon": h}]
    for f in diets:
        d[f] = [] if f == "Empty" else [picture(DIET_THINGS.get(f)) or {"icon": f}]
    for m in modes:
        for k in range(1, frames + 1):
            # Four frames of a gentle pulse: the symbol grows and shrinks a little.
            grow = [0.0, 0.04, 0.08, 0.04][(k - 1) % 4]
            d["%sIcon%02d" % (m, k)] = [{"icon": MODE_ICONS[m], "area": [0.1 - grow, 0.1 - grow, 0.8 + 2 * grow, 0.8 + 2 * grow]}]
    for fact, glyph in FACT_GLYPHS.items():
        d[fact + "Glyph"] = [dict(picture(glyph[6:]) if glyph.startswith("thing:") else {"icon": glyph},
                                  area=[0.2, 0.2, 0.6, 0.6])]
    for u in ui_sprites:
        d.setdefault(u, [{"icon": u}])
    return d


def size_of(name):
    if name in SIZES: return SIZES[name]
    if any(name.endswith(s) for s in WIDE) and not name.endswith("SizeIcon"): return (252, 48)
    return (64, 64)


def layout(names):
    """Rows of sprites, tallest first, left to right; the same names give the same layout."""
    order = sorted(names, key=lambda n: (-size_of(n)[1], n))
    rects, x, y, row = {}, 0, 0, 0
    for n in order:
        w, h = size_of(n)
        if x + w > ATLAS_WIDTH:
            x, y, row = 0, y + row + GAP, 0
        rects[n] = [x, y, w, h]
        x += w + GAP
        row = max(row, h)
    return rects, ATLAS_WIDTH, y + row

#!/usr/bin/env python3
"""Apply the screen interface's looks (colours, corner radii, font sizes, a few positions and
sprites) to the UI objects of data/scenes/Level_1.json and data/scenes/Main.json.

Usage:
  ui_looks.py [--check] [SOURCE_DIR]

Only look fields are touched: Image colour / sprite / cornerRadius, Text fontSize / colour /
bold, Button tint colours, and the rectangles of the screen's fixed pieces (menu bar, wave
timer, TASKS button, task list, the full-screen panels' close buttons, save warning, debug
panel, tutorial overlay), laid out so that nothing overlaps at 1280x720 or 720x1280. The
TASKS button is moved once onto the level's screen canvas, under the panels, and every
reference to it follows.
Objects are found by path; a path that is missing is reported and the files are left as
they were (exit 1), so a renamed object shows up instead of being skipped in silence.
Running the script twice changes nothing the second time. --check only reports whether a
file would change (exit 1 if so). The level is read with its parts (tools/scene_parts.py)
and only the files whose looks change are written.

The tutorial overlay gets four dimming bands around its highlight frame (children of the
frame, so they follow it wherever the tutorial places it); they are added once.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scene_parts  # noqa: E402

# Palette
PANEL = "#1b2430ff"      # panel body
PANEL_LINE = "#26323fff"  # rows inside a panel
TRACK = "#0e141bff"      # empty part of bars
BLUE = "#2f74b5"         # neutral buttons (menus, go)
GREEN = "#3e9a4a"        # buy / upgrade / add
RED = "#b8453a"          # close
AMBER = "#d89a2b"        # level up
GOLD = "#f2c14e"
WHITE = "#ffffff"
MUTED = "#b8c4d0"

# Sprite names in atlas order: the ids rich text uses in <sprite=N>.
ATLAS = ["Food", "Wood", "Iron", "Hunger", "Sleep", "Hand", "Frame", "Circle", "Arrow", "Lock",
         "Ring", "Citizen", "Clock", "Check", "Cross", "Star", "Heart", "Gear", "Hammer", "Music",
         "Sound", "Panel", "Wheat", "Saw", "Pick", "Bread", "Bow", "Anvil", "Stakes", "TownHall",
         "Phone", "Zombie"]

BUTTON_TINT = {"normalColor": "#ffffff", "pressedColor": "#b0b0b0",
               "disabledColor": "#6a6a6aa0"}


class Scene:
    def __init__(self, data):
        self.data = data
        self.missing = []

    def find(self, path):
        parts = path.split("/")
        level = self.data["objects"]
        obj = None
        for name in parts:
            obj = next((o for o in level if o.get("name") == name), None)
            if obj is None:
                return None
            level = obj.get("children", [])
        return obj

    def comp(self, path, kind, **fields):
        obj = self.find(path)
        if obj is None:
            self.missing.append(path)
            return None
        comps = obj.setdefault("components", {})
        if kind not in comps:
            self.missing.append(path + "#" + kind)
            return None
        comps[kind].update(fields)
        return comps[kind]

    def add(self, path, kind, **fields):
        """The component, made when the object has none yet, with these fields."""
        obj = self.find(path)
        if obj is None:
            self.missing.append(path)
            return None
        comp = obj.setdefault("components", {}).setdefault(kind, {})
        comp.update(fields)
        return comp

    def image(self, path, **fields):
        return self.comp(path, "Image", **fields)

    def text(self, path, **fields):
        return self.comp(path, "Text", **fields)

    def rect(self, path, **fields):
        return self.comp(path, "RectTransform", **fields)

    def button(self, path, colour, radius=12, label_size=None, label="Label"):
        self.image(path, color=colour, cornerRadius=radius)
        self.comp(path, "Button", **BUTTON_TINT)
        if label_size is not None and self.find(path + "/" + label) is not None:
            self.text(path + "/" + label, fontSize=label_size, bold=True, color=WHITE,
                      alignment="MiddleCenter")

    def panel(self, path, radius=18):
        self.image(path, color=PANEL, cornerRadius=radius)

    def ensure_child(self, path, child, first=False):
        obj = self.find(path)
        if obj is None:
            self.missing.append(path)
            return
        kids = obj.setdefault("children", [])
        for i, k in enumerate(kids):
            if k.get("name") == child["name"]:
                kids[i] = child
                return
        if first:
            kids.insert(0, child)
        else:
            kids.append(child)


def rt(anchor_min, anchor_max, pivot, size, pos=(0, 0)):
    return {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}


# Each building's own picture: its panel, its line in the overview, its nodes in the
# production chain, its plate over the town and its task lines all show it.
EMBLEMS = {"Farm": "Wheat", "Sawmill": "Saw", "Mine": "Pick", "Bakery": "Bread",
           "Hunters": "Bow", "Smithy": "Anvil", "Palisade": "Stakes", "TownHall": "TownHall"}
# Pictures that stood for a building before it had its own: replaced wherever they are left.
OLD_EMBLEMS = {"Food", "Wood", "Iron", "Hammer", "Lock", "Star"}


def building_emblems(s):
    for name, sprite in EMBLEMS.items():
        b = s.comp(name, "Building")
        if b is None:
            continue
        for key in ("Sprite", "SecondSprite"):
            if b.get(key) is None or b.get(key) in OLD_EMBLEMS:
                b[key] = sprite
        for stage in b.get("Stages", []):
            if stage.get("Sprite") is None or stage.get("Sprite") in OLD_EMBLEMS:
                stage["Sprite"] = sprite
            # Upgrade lines: a citizen for the levels that add workers, else the emblem.
            for up in stage.get("Upgrades", []):
                if not isinstance(up, dict):
                    continue
                for level in up.get("LevelsData", []):
                    if level.get("Sprite") is None or level.get("Sprite") in OLD_EMBLEMS:
                        adds = level.get("AddCitizens", 0) > 0
                        level["Sprite"] = "Citizen" if adds else sprite
        plate_icon = s.find(f"{name}/PlateHolder/Plate/Icon")
        if plate_icon is not None:
            s.image(f"{name}/PlateHolder/Plate/Icon", sprite=sprite)


def caption(name, rect, text, size=18, colour=MUTED, align="MiddleLeft", bold=True):
    """A fixed label that says what the figure next to it is."""
    return {"name": name, "components": {
        "RectTransform": rect,
        "Text": {"text": text, "fontSize": size, "bold": bold, "color": colour,
                 "alignment": align, "raycastTarget": False}}}


def top_left(x, y, w, h):
    """A rectangle w x h whose top-left corner is x right and y down of the parent's."""
    return rt((0, 1), (0, 1), (0, 1), (w, h), (x, -y))


def top_row(x, y, h, right=0, end=1.0):
    """A rectangle from x to `right` units short of the parent's width fraction `end`,
    h high, y down from the parent's top."""
    return rt((0, 1), (end, 1), (0, 1), (-(x + right), h), (x, -y))


def insert_before(s, path, sibling, child):
    """child (replaced if there) just before the child named sibling of path."""
    obj = s.find(path)
    if obj is None:
        s.missing.append(path)
        return
    kids = obj.setdefault("children", [])
    kids[:] = [k for k in kids if k.get("name") != child["name"]]
    at = next((i for i, k in enumerate(kids) if k.get("name") == sibling), len(kids))
    kids.insert(at, child)


def building_panel_layout(s, bp):
    """The building panel, laid out from its top edge in fixed units so that it reads the
    same in a wide window (1280 x 302 units) and upright (720 x 538): a header with the
    stage picture, the name, the progress to the next stage, the level-up button (or the
    construction countdown) and the close button; upgrades and requirements on the left,
    workers and income on the right, each figure with a caption."""
    s.comp(bp, "BuildingUI", incomeTimeFormat="every {0}s", incomeFormat="+{0}",
           minuteIncomeFormat="{0} a minute",
           constructionRoot=f"@{bp}/Up/Construction",
           constructionText=f"@{bp}/Up/Construction/Text#Text",
           constructionFormat="LVL {0} in {1}")
    # As high as its content at every screen size (302 units would be 42% of a wide screen).
    s.rect(bp, **rt((0, 0), (1, 0), (0.5, 0), (0, 306)))
    s.rect(f"{bp}/closeBtn", **rt((1, 1), (1, 1), (1, 1), (64, 60), (-12, -10)))

    # Purchase face.
    buy = f"{bp}/Buy"
    s.rect(f"{buy}/Icon", **top_left(24, 20, 120, 120))
    s.image(f"{buy}/Icon", preserveAspect=True)
    s.rect(f"{buy}/Name", **top_row(170, 14, 44, right=100))
    s.text(f"{buy}/Name", alignment="MiddleLeft", wrap=False)
    s.ensure_child(buy, caption("CostLabel", top_left(170, 66, 240, 24), COST_KEY))
    s.rect(f"{buy}/Price", **top_left(170, 92, 240, 100))
    s.text(f"{buy}/Price", alignment="UpperLeft")
    s.ensure_child(buy, caption("TimeLabel", top_left(430, 66, 220, 24), "BUILD TIME"))
    s.rect(f"{buy}/Time", **top_left(430, 92, 220, 40))
    s.text(f"{buy}/Time", alignment="UpperLeft", color=WHITE)
    s.rect(f"{buy}/buyBtn", **top_left(170, 200, 260, 68))

    # Header of the management face.
    up = f"{bp}/Up"
    s.rect(f"{up}/StageIcon", **top_left(16, 10, 64, 64))
    s.image(f"{up}/StageIcon", preserveAspect=True)
    s.rect(f"{up}/Name", **top_row(92, 8, 40, right=300))
    s.text(f"{up}/Name", fontSize=30, alignment="MiddleLeft", wrap=False)
    s.rect(f"{up}/Fill", **top_left(92, 56, 140, 12))
    s.ensure_child(up, caption("FillLabel", top_left(242, 48, 170, 28), "upgrades bought", 17,
                               bold=False))
    insert_before(s, up, "Fill", {"name": "FillBack", "components": {
        "RectTransform": top_left(92, 56, 140, 12),
        "Image": {"color": TRACK, "cornerRadius": 6, "raycastTarget": False}}})
    s.rect(f"{up}/openStageUpPanelBtn", **rt((1, 1), (1, 1), (1, 1), (200, 60), (-88, -10)))
    insert_before(s, up, "StageUp", {"name": "Construction", "active": False, "components": {
        "RectTransform": rt((1, 1), (1, 1), (1, 1), (200, 60), (-88, -10)),
        "Image": {"color": "#3a444fff", "cornerRadius": 14, "raycastTarget": False}},
        "children": [
            {"name": "Icon", "components": {
                "RectTransform": rt((0, 0.5), (0, 0.5), (0, 0.5), (34, 34), (8, 0)),
                "Image": {"sprite": "Hammer", "color": WHITE, "preserveAspect": True,
                          "raycastTarget": False}}},
            {"name": "Text", "components": {
                "RectTransform": rt((0, 0), (1, 1), (0, 0.5), (-50, 0), (46, 0)),
                "Text": {"text": "", "fontSize": 20, "bold": True, "color": GOLD,
                         "alignment": "MiddleLeft", "wrap": False, "raycastTarget": False}}}]})

    # Upgrades on the left, under the header: two lines fit, then the requirements.
    s.rect(f"{up}/Lines", **top_row(16, 84, 122, right=8, end=0.6))
    s.comp(f"{up}/Lines", "VerticalLayout", spacing=6)
    line = f"{up}/Lines/UpgradeLine"
    s.rect(line, sizeDelta=[0, 58])
    s.comp(line, "UpgradeLineUI", levelFormat="LVL {0}")
    s.rect(f"{line}/Icon", **rt((0, 0.5), (0, 0.5), (0, 0.5), (48, 48), (6, 0)))
    s.image(f"{line}/Icon", preserveAspect=True)
    s.rect(f"{line}/Level", **top_left(62, 2, 72, 30))
    s.text(f"{line}/Level", fontSize=20, alignment="MiddleLeft", wrap=False)
    s.rect(f"{line}/Name", **top_row(136, 2, 30, right=160))
    s.text(f"{line}/Name", fontSize=22, alignment="MiddleLeft", wrap=False)
    s.rect(f"{line}/Fill", **rt((0, 0), (1, 0), (0, 0), (-(62 + 164), 10), (62, 10)))
    insert_before(s, line, "Fill", {"name": "FillBack", "components": {
        "RectTransform": rt((0, 0), (1, 0), (0, 0), (-(62 + 164), 10), (62, 10)),
        "Image": {"color": TRACK, "cornerRadius": 4, "raycastTarget": False}}})
    s.rect(f"{line}/upgradeBtn", **rt((1, 0.5), (1, 0.5), (1, 0.5), (150, 52), (-4, 0)))
    s.text(f"{line}/upgradeBtn/Price", fontSize=18)
    reqs = f"{up}/Reqs"
    s.rect(reqs, **top_row(16, 212, 80, right=8, end=0.6))
    insert_before(s, reqs, "Requirement", caption(
        "Caption", rt((0, 0), (0, 1), (0, 0.5), (112, 0)), "TO LEVEL UP", 16))
    s.comp(f"{reqs}/Requirement", "RequirementLineUI", format="LVL {0}")
    s.rect(f"{reqs}/Requirement", sizeDelta=[84, 0])
    s.image(f"{reqs}/Requirement/Icon", preserveAspect=True)
    s.text(f"{reqs}/Requirement/Text", alignment="MiddleCenter")

    # Workers and income on the right.
    w = f"{up}/Workers"
    s.rect(w, **rt((0.6, 1), (1, 1), (0, 1), (-24, 106), (8, -84)))
    s.ensure_child(w, caption("Label", top_row(0, 0, 24), "WORKERS"))
    s.rect(f"{w}/Count", **top_left(0, 26, 110, 44))
    s.text(f"{w}/Count", fontSize=30, alignment="MiddleLeft")
    s.rect(f"{w}/RemoveCitizenBtn", **rt((1, 1), (1, 1), (1, 1), (64, 44), (-72, -26)))
    s.rect(f"{w}/AddCitizenBtn", **rt((1, 1), (1, 1), (1, 1), (64, 44), (0, -26)))
    s.rect(f"{w}/Icons", **top_row(0, 74, 32))
    s.comp(f"{w}/Icons", "GridLayout", cellSize=[30, 30], spacing=[4, 4])
    inc = f"{up}/Income"
    s.rect(inc, **rt((0.6, 1), (1, 1), (0, 1), (-24, 92), (8, -194)))
    s.rect(f"{inc}/Icon", **top_left(0, 0, 26, 26))
    s.image(f"{inc}/Icon", preserveAspect=True)
    s.ensure_child(inc, caption("Label", top_row(32, 0, 26), "INCOME"))
    s.rect(f"{inc}/Per", **rt((0, 1), (0.45, 1), (0, 1), (0, 32), (0, -28)))
    s.text(f"{inc}/Per", fontSize=26, bold=True, alignment="MiddleLeft", wrap=False)
    s.rect(f"{inc}/Time", **rt((0.45, 1), (1, 1), (0, 1), (0, 32), (0, -28)))
    s.text(f"{inc}/Time", fontSize=22, alignment="MiddleLeft", wrap=False)
    s.rect(f"{inc}/Minute", **top_row(0, 62, 30))
    s.text(f"{inc}/Minute", fontSize=22, color=WHITE, alignment="MiddleLeft", wrap=False)

    # The stage-up popup stands on the panel's top right corner: the next level, its cost
    # (up to three lines, each the balance over the price with the currency's icon, under a
    # caption that says so) and build time, and the button. Wide, it is one low row (the
    # level and build time, the cost, the button) that stays clear of the wave timer under
    # the corner buttons even on a 20:9 phone held sideways (644 units high); upright, where
    # the panel leaves the screen's upper half free, a column with the button under it.
    st = f"{up}/StageUp"

    def placed(path, wide, upright):
        s.rect(path, **wide)
        s.add(path, "PortraitRect", **upright)

    placed(st, rt((1, 1), (1, 1), (1, 0), (STAGE_UP_W, 150), (-12, 8)),
           rt((1, 1), (1, 1), (1, 0), (400, 262), (-12, 8)))
    placed(f"{st}/Level", top_left(16, 12, 150, 40),
           rt((0, 1), (1, 1), (0.5, 1), (-24, 40), (0, -10)))
    s.text(f"{st}/Level", alignment="MiddleCenter")
    cost_x = 196
    cost_w = STAGE_UP_W - cost_x - 16 - STAGE_UP_BTN_W - 16
    s.ensure_child(st, caption("CostLabel", top_left(cost_x, 12, cost_w, 24), COST_KEY))
    placed(f"{st}/CostLabel", top_left(cost_x, 12, cost_w, 24),
           top_row(16, 56, 24, right=8, end=0.55))
    placed(f"{st}/Price", top_left(cost_x, 38, cost_w, 100),
           top_row(16, 82, 100, right=8, end=0.55))
    s.text(f"{st}/Price", alignment="UpperLeft")
    s.ensure_child(st, caption("TimeLabel", top_left(16, 62, 150, 24), "BUILD TIME"))
    placed(f"{st}/TimeLabel", top_left(16, 62, 150, 24),
           rt((0.55, 1), (1, 1), (0, 1), (-16, 24), (0, -56)))
    placed(f"{st}/Time", top_left(16, 88, 150, 40),
           rt((0.55, 1), (1, 1), (0, 1), (-16, 40), (0, -82)))
    s.text(f"{st}/Time", color=WHITE, alignment="UpperLeft")
    placed(f"{st}/stageUpBtn", rt((1, 0.5), (1, 0.5), (1, 0.5), (STAGE_UP_BTN_W, 64), (-16, 0)),
           rt((0.5, 0), (0.5, 0), (0.5, 0), (260, 60), (0, 14)))


STAGE_UP_W = 720  # the stage-up popup's width on a wide screen
STAGE_UP_BTN_W = 260
# A price line reads "balance/price" and its currency's icon, red when the balance is short:
# the caption over the lines gives the key, which also reads over a "FREE".
COST_KEY = "COST <color=#8a97a6>(HAVE/NEED)</color>"


def overview_layout(s, ab):
    """The buildings overview: a titled header with the town's citizen count, then one row
    a building (its picture, name, staffing bar, workers over slots and the two buttons),
    placed in fixed units from the row's ends so that eight rows fit a wide window and the
    names keep their room upright."""
    # Hung from under the wave timer (which ends 164 units down from the top on a wide and
    # an upright screen alike), as high as its eight rows at every screen size.
    s.rect(ab, **rt((0.05, 1), (0.95, 1), (0.5, 1), (0, 532), (0, -174)))
    s.ensure_child(ab, caption("Title", top_row(24, 12, 52, right=330), "BUILDINGS", 34, GOLD))
    s.rect(f"{ab}/backBtn", **rt((1, 1), (1, 1), (1, 1), (72, 56), (-14, -12)))
    s.ensure_child(ab, {"name": "CitizensIcon", "components": {
        "RectTransform": rt((1, 1), (1, 1), (1, 1), (30, 30), (-276, -25)),
        "Image": {"sprite": "Citizen", "color": WHITE, "preserveAspect": True,
                  "raycastTarget": False}}})
    s.rect(f"{ab}/Total", **rt((1, 1), (1, 1), (1, 1), (70, 44), (-202, -18)))
    s.text(f"{ab}/Total", fontSize=30, alignment="MiddleLeft", wrap=False)
    # "citizens" just before the icon and the number, so the three read as one.
    s.ensure_child(ab, caption("TotalLabel", rt((1, 1), (1, 1), (1, 1), (104, 44), (-312, -18)),
                               "citizens", 18, align="MiddleRight", bold=False))
    # What the figures of every row are: workers over worker slots, and the buttons that
    # take one away or send one more.
    s.ensure_child(ab, caption("WorkersLabel", rt((1, 1), (1, 1), (1, 1), (250, 24), (-8, -66)),
                               "WORKERS", 18, align="MiddleCenter"))
    s.rect(f"{ab}/Lines", **rt((0, 0), (1, 1), (0.5, 0.5), (-32, -98), (0, -45)))
    s.comp(f"{ab}/Lines", "VerticalLayout", spacing=4)
    line = f"{ab}/Lines/Line"
    s.rect(line, sizeDelta=[0, 50])
    s.rect(f"{line}/Icon", **rt((0, 0.5), (0, 0.5), (0, 0.5), (46, 46), (8, 0)))
    s.image(f"{line}/Icon", preserveAspect=True)
    s.rect(f"{line}/Name", **top_row(66, 2, 30, right=250))
    s.text(f"{line}/Name", fontSize=24, alignment="MiddleLeft", wrap=False)
    s.rect(f"{line}/Fill", **rt((0, 0), (1, 0), (0, 0), (-(66 + 250), 10), (66, 6)))
    insert_before(s, line, "Fill", {"name": "FillBack", "components": {
        "RectTransform": rt((0, 0), (1, 0), (0, 0), (-(66 + 250), 10), (66, 6)),
        "Image": {"color": TRACK, "cornerRadius": 4, "raycastTarget": False}}})
    insert_before(s, line, "Count", {"name": "CountIcon", "components": {
        "RectTransform": rt((1, 0.5), (1, 0.5), (1, 0.5), (24, 24), (-232, 0)),
        "Image": {"sprite": "Citizen", "color": MUTED, "preserveAspect": True,
                  "raycastTarget": False}}})
    s.rect(f"{line}/Count", **rt((1, 0.5), (1, 0.5), (1, 0.5), (64, 40), (-166, 0)))
    s.text(f"{line}/Count", alignment="MiddleLeft", wrap=False)
    s.rect(f"{line}/removeCitizenBtn", **rt((1, 0.5), (1, 0.5), (1, 0.5), (72, 44), (-86, 0)))
    s.rect(f"{line}/addCitizenBtn", **rt((1, 0.5), (1, 0.5), (1, 0.5), (72, 44), (-8, 0)))


def cheat_call(method, arg=None):
    call = {"target": "@UI/Panels/Cheats#CheatUI", "method": method}
    if arg is not None:
        call["arg"] = arg
    return call


def debug_button(name, rect, label, colour, calls):
    return {"name": name, "components": {
        "RectTransform": rect,
        "Image": {"color": colour, "cornerRadius": 8},
        "Button": dict(BUTTON_TINT, onClick=calls)},
        "children": [{"name": "Label", "components": {
            "RectTransform": rt((0, 0), (1, 1), (0.5, 0.5), (0, 0)),
            "Text": {"text": label, "fontSize": 14, "bold": True, "color": "#d0d8e0",
                     "alignment": "MiddleCenter", "raycastTarget": False}}}]}


def retarget(value, old, new):
    """Every reference to the object at path old (or under it) points under new instead."""
    if isinstance(value, dict):
        return {k: retarget(v, old, new) for k, v in value.items()}
    if isinstance(value, list):
        return [retarget(v, old, new) for v in value]
    if isinstance(value, str) and (value == old or value.startswith(old + "/")
                                   or value.startswith(old + "#")):
        return new + value[len(old):]
    return value


def move_tasks_button(s):
    """The TASKS button lives on the level's screen canvas between the menu and the panels,
    so every open panel covers it while the open task list (its own canvas, above the
    panels) still does too."""
    tasks = s.find("TasksCanvas")
    if tasks is None:
        return
    btn = next((k for k in tasks.get("children", []) if k["name"] == "ShowTasksBtn"), None)
    if btn is None:
        return
    tasks["children"].remove(btn)
    ui = s.find("UI")
    kids = ui.setdefault("children", [])
    menu = next(i for i, k in enumerate(kids) if k["name"] == "MenuButtons")
    kids.insert(menu + 1, btn)
    s.data["objects"] = retarget(s.data["objects"], "@TasksCanvas/ShowTasksBtn",
                                 "@UI/ShowTasksBtn")


def level_looks(s):
    ui = "UI"
    building_emblems(s)
    move_tasks_button(s)
    # Menu along the bottom: three big rounded buttons in a bar of fixed height, so that a
    # tall screen does not stretch them and the save warning fits above them.
    s.rect(f"{ui}/MenuButtons", **rt((0, 0), (1, 0), (0.5, 0), (0, 96)))
    for name in ("showBtn", "productionBtn", "mapBtn"):
        s.button(f"{ui}/MenuButtons/{name}", BLUE, 16, 26)
    s.image(f"{ui}/MenuButtons/showBtn/CanAdd", sprite="Circle", color="#e5483b",
            preserveAspect=True, cornerRadius=0)

    bp = f"{ui}/Panels/BuildingUI"
    s.panel(bp, 22)
    s.button(f"{bp}/closeBtn", RED, 14, 26)
    s.text(f"{bp}/Buy/Name", fontSize=34, bold=True, color=WHITE)
    s.text(f"{bp}/Buy/Price", fontSize=28, color=GOLD, alignment="MiddleLeft")
    s.text(f"{bp}/Buy/Time", fontSize=26, color=MUTED, alignment="MiddleLeft")
    s.button(f"{bp}/Buy/buyBtn", GREEN, 16, 28)
    s.text(f"{bp}/Up/Name", fontSize=32, bold=True, color=WHITE)
    s.image(f"{bp}/Up/Fill", color=GOLD, cornerRadius=6)
    s.button(f"{bp}/Up/openStageUpPanelBtn", AMBER, 14, 24)
    line = f"{bp}/Up/Lines/UpgradeLine"
    s.image(line, color=PANEL_LINE, cornerRadius=12)
    s.text(f"{line}/Level", fontSize=26, bold=True, color=GOLD)
    s.text(f"{line}/Name", fontSize=24, color=WHITE)
    s.image(f"{line}/Fill", color="#5fc35f", cornerRadius=4)
    s.button(f"{line}/upgradeBtn", GREEN, 10)
    s.text(f"{line}/upgradeBtn/Price", fontSize=22, bold=True, color=WHITE,
           alignment="MiddleCenter")
    s.text(f"{bp}/Up/Workers/Count", fontSize=28, bold=True, color=WHITE)
    s.button(f"{bp}/Up/Workers/RemoveCitizenBtn", BLUE, 12, 30)
    s.button(f"{bp}/Up/Workers/AddCitizenBtn", GREEN, 12, 30)
    s.image(f"{bp}/Up/Workers/Icons/Icon/On", sprite="Citizen", color="#ffffff",
            preserveAspect=True)
    s.image(f"{bp}/Up/Workers/Icons/Icon/Off", sprite="Citizen", color="#4a5562",
            preserveAspect=True)
    for t in ("Time", "Per", "Minute"):
        s.text(f"{bp}/Up/Income/{t}", fontSize=24, color=MUTED if t != "Per" else GOLD)
    req = f"{bp}/Up/Reqs/Requirement"
    s.image(req, color=PANEL_LINE, cornerRadius=10)
    s.text(f"{req}/Text", fontSize=18, bold=True, color=WHITE)
    s.image(f"{req}/Done", sprite="Check", color="#6fd06f")
    st = f"{bp}/Up/StageUp"
    s.panel(st, 18)
    s.text(f"{st}/Level", fontSize=28, bold=True, color=WHITE)
    s.text(f"{st}/Price", fontSize=26, color=GOLD)
    s.text(f"{st}/Time", fontSize=24, color=MUTED)
    s.button(f"{st}/stageUpBtn", GREEN, 14, 26)

    building_panel_layout(s, bp)

    wp = f"{ui}/Panels/WallUI"
    s.panel(wp, 18)
    s.image(f"{wp}/Health", color=TRACK, cornerRadius=8)
    # The trailing bar of lost health, behind the fill; the panel's bar never hides itself.
    s.ensure_child(f"{wp}/Health", {"name": "Trail", "components": {
        "RectTransform": rt((0, 0), (1, 1), (0.5, 0.5), (0, 0)),
        "Image": {"color": "#f3d36b", "fillMethod": "Horizontal", "cornerRadius": 8}}}, first=True)
    s.comp(f"{wp}/Health", "HealthUI", effectImage=f"@{wp}/Health/Trail#Image", hideAfter=-1)
    s.image(f"{wp}/Health/Fill", color="#d04a3c", cornerRadius=8)
    s.text(f"{wp}/Health/Text", fontSize=24, bold=True, color=WHITE, alignment="MiddleCenter")
    s.button(f"{wp}/button", GREEN, 14)
    s.text(f"{wp}/button/Cost", fontSize=24, bold=True, color=WHITE, alignment="MiddleCenter")

    ab = f"{ui}/Panels/AllBuildings/Panel"
    s.panel(ab, 22)
    s.text(f"{ab}/Total", fontSize=32, bold=True, color=WHITE)
    s.button(f"{ab}/backBtn", RED, 14, 26)
    s.image(f"{ab}/Lines/Line", color=PANEL_LINE, cornerRadius=12)
    s.text(f"{ab}/Lines/Line/Name", fontSize=26, bold=True, color=WHITE)
    s.image(f"{ab}/Lines/Line/Fill", color="#5fc35f", cornerRadius=4)
    s.text(f"{ab}/Lines/Line/Count", fontSize=26, color=GOLD)
    s.button(f"{ab}/Lines/Line/removeCitizenBtn", BLUE, 12, 28)
    s.button(f"{ab}/Lines/Line/addCitizenBtn", GREEN, 12, 28)
    overview_layout(s, ab)

    # Full-screen panels: their close button sits under the settings button, the same size,
    # so it stays clear of the currency counters however narrow the screen.
    for name in ("Production", "Map"):
        s.image(f"{ui}/Panels/{name}", color="#141c26ff")
        s.button(f"{ui}/Panels/{name}/backBtn", RED, 14, 26)
        s.rect(f"{ui}/Panels/{name}/backBtn", **rt((1, 1), (1, 1), (1, 1), (84, 84), (-20, -112)))

    # The map picture: as tall as the screen less the HUD above and the map's wave timer
    # below, narrow enough for a 20:9 phone held upright (MapUI fits it to its picture's
    # proportions, inside the screen's width).
    s.rect(f"{ui}/Panels/Map/Image", sizeDelta=[600, -185], anchoredPosition=[0, 22.5])
    # The map's wave timer reads as the one on the level screen: the zombie's head by its
    # caption and a knob on the bar.
    mw = f"{ui}/Panels/Map/Wave"
    s.ensure_child(mw, {"name": "Icon", "components": {
        "RectTransform": rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (30, 30), (-82, 40)),
        "Image": {"sprite": "Zombie", "color": WHITE, "preserveAspect": True,
                  "raycastTarget": False}}})
    s.rect(f"{mw}/Marker", sizeDelta=[28, 28])
    s.image(f"{mw}/Marker", sprite="Circle", color=GOLD)

    # The end and offline-income screens: a dimmed screen under a centred box of a fixed
    # size that fits every screen from 854x480 to a phone held upright.
    end = f"{ui}/Panels/End"
    s.image(end, color="#000000a8")
    s.rect(f"{end}/Box", **rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (640, 440)))
    s.panel(f"{end}/Box", 26)
    s.text(f"{end}/Box/Win", fontSize=44, bold=True, color=GOLD, alignment="MiddleCenter")
    s.text(f"{end}/Box/Lose", fontSize=44, bold=True, color="#e5584b", alignment="MiddleCenter")
    for note in ("WinNote", "LoseNote", "RewardLabel"):
        s.text(f"{end}/Box/{note}", fontSize=24, color=MUTED, alignment="MiddleCenter")
    s.text(f"{end}/Box/Reward", fontSize=44, bold=True, color=WHITE, alignment="MiddleCenter")
    s.text(f"{end}/Box/Paid", fontSize=30, color=MUTED, alignment="MiddleCenter")
    s.button(f"{end}/Box/closeBtn", GREEN, 16, 28)
    s.button(f"{end}/Box/closeBtn", GREEN, 16, 28, label="OkLabel")
    pi = f"{ui}/Panels/PassiveIncome"
    s.image(pi, color="#000000a8")
    s.rect(f"{pi}/Box", **rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (640, 460)))
    s.panel(f"{pi}/Box", 26)
    s.text(f"{pi}/Box/Title", fontSize=36, bold=True, color=GOLD, alignment="MiddleCenter")
    s.text(f"{pi}/Box/Note", fontSize=24, color=MUTED, alignment="MiddleCenter")
    s.text(f"{pi}/Box/Income", fontSize=38, bold=True, color=WHITE, alignment="MiddleCenter")
    s.text(f"{pi}/Box/Limit", fontSize=20, color=MUTED, alignment="MiddleCenter")
    s.button(f"{pi}/Box/closeBtn", GREEN, 16, 28)

    # Debug panel: a small "DBG" chip at the left edge under the TASKS button that opens and
    # closes its buttons underneath, clear of the counters however long their numbers.
    ch = f"{ui}/Panels/Cheats"
    s.rect(ch, **rt((0, 0.6), (0, 0.6), (0, 1), (56, 30), (12, -40)))
    # Shown only when the program runs with --cheats.
    s.comp(ch, "CheatUI", buttons=f"@{ch}/Buttons", panel=f"@{ch}")
    s.ensure_child(ch, debug_button("cheatBtn", rt((0, 0), (1, 1), (0.5, 0.5), (0, 0)),
                                    "DBG", "#3a444fb0", [cheat_call("Toggle")]))
    s.ensure_child(ch, {"name": "Buttons", "components": {
        "RectTransform": rt((0, 0), (0, 0), (0, 1), (150, 76), (0, -6)),
        "Image": {"color": "#1b2430e0", "cornerRadius": 10}},
        "children": [
            debug_button("addCurrenciesBtn", rt((0, 1), (1, 1), (0.5, 1), (-8, 30), (0, -4)),
                         "+1000 all", "#3e9a4ae0", [cheat_call("AddAllCurrencies", 1000)]),
            debug_button("loadLevelBtn", rt((0, 1), (1, 1), (0.5, 1), (-8, 30), (0, -40)),
                         "Load level 1", "#2f74b5e0", [cheat_call("LoadLevel", 1)])]})

    # Wave timer and the zombie alarm: under the level's panels, so an open panel covers them.
    # The timer is one pill as tall as the currency counters, under the corner buttons at
    # the right edge, on a wide screen as on an upright one: the top row's middle is where
    # the north wall and the zombies at it stand (the counters wrap down the left edge when
    # their numbers grow). The zombie alarm stands right under it, over the grass beside the
    # ring. The bar waits hidden until the wave clock gives it a time (no empty bar during
    # the opening flight).
    s.comp("GameCanvas", "Canvas", sortingOrder=-1, scaleMode="ScaleWithScreenSize",
           referenceResolution=[1280, 720], matchWidthOrHeight=0.5)
    wave = "GameCanvas/Wave"
    s.rect(wave, **rt((1, 1), (1, 1), (1, 1), (WAVE_W, 52), (-12, -112)))
    s.add(wave, "PortraitRect", **rt((1, 1), (1, 1), (1, 1), (WAVE_W, 52), (-12, -112)))
    s.add(wave, "Image", color="#1b2430d8", cornerRadius=26, raycastTarget=False)
    s.comp(wave, "WaveUI", hideUntilSet=True)
    # It says what it counts down to: a zombie's head at its left end and "NEXT WAVE" over
    # the bar; the time reads in the pill's right end.
    s.ensure_child(wave, {"name": "Icon", "components": {
        "RectTransform": rt((0, 0.5), (0, 0.5), (0, 0.5), (40, 40), (8, 0)),
        "Image": {"sprite": "Zombie", "color": WHITE, "preserveAspect": True,
                  "raycastTarget": False}}}, first=True)
    bar_left, bar_right, bar_y = 56, WAVE_W - 96, -10
    s.ensure_child(wave, caption("Caption", top_left(bar_left - 2, 5, bar_right - bar_left + 4, 20),
                                 "NEXT WAVE", 17))
    bar = rt((0, 0.5), (0, 0.5), (0, 0.5), (bar_right - bar_left, 12), (bar_left, bar_y))
    s.rect(f"{wave}/Back", **bar)
    s.rect(f"{wave}/Fill", **bar)
    s.rect(f"{wave}/Start", **rt((0, 0.5), (0, 0.5), (0.5, 0.5), (1, 1), (bar_left, bar_y)))
    s.rect(f"{wave}/End", **rt((0, 0.5), (0, 0.5), (0.5, 0.5), (1, 1), (bar_right, bar_y)))
    s.rect(f"{wave}/Marker", **rt((0, 0.5), (0, 0.5), (0.5, 0.5), (20, 20), (bar_left, bar_y)))
    s.rect(f"{wave}/Time", **rt((1, 0), (1, 1), (1, 0.5), (80, 0), (-14, 0)))
    s.image(f"{wave}/Back", color="#3a4552ff", cornerRadius=6)
    s.image(f"{wave}/Fill", color="#d2402f", cornerRadius=6)
    # A knob that runs along the bar (the star is the hub button's picture).
    s.image(f"{wave}/Marker", sprite="Circle", color=GOLD)
    s.text(f"{wave}/Time", fontSize=28, bold=True, color=WHITE, alignment="MiddleCenter")
    alarm = "GameCanvas/Zombies"
    s.rect(alarm, **rt((1, 1), (1, 1), (1, 1), (ALARM_W, 44), (-12, -170)))
    s.add(alarm, "PortraitRect", **rt((1, 1), (1, 1), (1, 1), (ALARM_W, 44), (-12, -170)))
    s.rect(f"{alarm}/Label", **rt((0, 0), (1, 1), (0.5, 0.5), (0, 0)))
    s.image(alarm, color="#a3211cf0", cornerRadius=22)
    # It says where the zombies are: at the walls, or in the town once one is through.
    s.add(alarm, "ZombieAlarmUI", label=f"@{alarm}/Label#Text",
          atWallsText="ZOMBIES AT THE WALLS!", inTownText="ZOMBIES IN TOWN!")
    s.text(f"{alarm}/Label", fontSize=20, bold=True, color=WHITE, alignment="MiddleCenter")

    # Tasks.
    s.button(f"{ui}/ShowTasksBtn", AMBER, 14, 20)
    s.rect(f"{ui}/ShowTasksBtn", **rt((0, 0.6), (0, 0.6), (0, 0.5), (120, 64), (12, 0)))
    # Upright, 40 units higher: clear of the level plates of the buildings along the west side
    # when the camera starts zoomed out to show the whole town.
    s.add(f"{ui}/ShowTasksBtn", "PortraitRect",
          **rt((0, 0.6), (0, 0.6), (0, 0.5), (120, 64), (12, 40)))
    tp = "TasksCanvas/Tasks/Panel"
    s.panel(tp, 22)
    # A quarter of the width plus 463 units (783 on a wide screen, 643 upright, 624 on a 20:9
    # phone), hanging from under the row of counters and corner buttons: at most nearly to
    # the bottom, tall enough for one open task per building (eight) on a wide screen; the
    # panel ends under its last line (TasksUI fits it), so an upright screen shows no empty
    # half. A header of 60 units, the lines under it.
    s.rect(tp, **rt((0.375, 0), (0.625, 1), (0.5, 1), (463, -116), (0, -109)))
    # Upright, the screen's width less the margins: the panel covers what it meets of the
    # TASKS button and the wave timer instead of leaving their ends beside it.
    s.add(tp, "PortraitRect", **rt((0, 0), (1, 1), (0.5, 1), (-24, -116), (0, -109)))
    s.rect(f"{tp}/Header", **rt((0, 1), (1, 1), (0.5, 1), (0, 60)))
    s.rect(f"{tp}/Lines", **rt((0.02, 0), (0.98, 1), (0.5, 0.5), (0, -75), (0, -28.5)))
    s.text(f"{tp}/Header/Title", fontSize=30, color=GOLD)
    s.image(f"{tp}/Header/FillBack", color=TRACK, cornerRadius=8)
    s.image(f"{tp}/Header/Fill", color="#6fd06f", cornerRadius=8)
    s.text(f"{tp}/Header/Count", fontSize=20, bold=True)
    s.button(f"{tp}/Header/CloseBtn", RED, 12, 24)
    tl = "TasksCanvas/Tasks/LineTemplate"
    s.rect(tl, sizeDelta=[0, 60])
    s.image(tl, color=PANEL_LINE, cornerRadius=12)
    # The task's text takes most of the line, so the longest building name fits upright.
    s.rect(f"{tl}/Task", anchorMin=[0.14, 0.45], anchorMax=[0.73, 0.95])
    s.rect(f"{tl}/Reward", anchorMin=[0.14, 0.05], anchorMax=[0.66, 0.45])
    for name in ("Go", "Collect"):
        s.rect(f"{tl}/{name}", anchorMin=[0.74, 0.15], anchorMax=[0.98, 0.85])
    s.rect(f"{tl}/Tick", anchorMin=[0.67, 0.08], anchorMax=[0.73, 0.42])
    s.text(f"{tl}/Task", fontSize=20, color=WHITE)
    s.text(f"{tl}/Reward", fontSize=17, bold=True, color=GOLD)
    s.button(f"{tl}/Go", BLUE, 10, 20)
    s.button(f"{tl}/Collect", GREEN, 10, 18)
    s.image(f"{tl}/Tick", sprite="Check", color="#6fd06f", cornerRadius=0)
    # The building's own picture, untinted.
    s.image(f"{tl}/Icon", color=WHITE)
    # The header's count says what it counts.
    s.rect(f"{tp}/Header/Title", anchorMin=[0.03, 0], anchorMax=[0.28, 1])
    s.ensure_child(f"{tp}/Header", caption("CountLabel", rt((0.28, 0), (0.41, 1), (0.5, 0.5), (0, 0)),
                                           "DONE", 18, MUTED, "MiddleRight"))

    # Tutorial: a dimmed screen around a glowing frame, a speech bubble and a pointing hand.
    frame = "TutorCanvas/Fade/Frame"
    s.image(frame, sprite="Frame", color="#ffe27ad0", cornerRadius=0)
    dim = "#000000a0"
    big = 6000
    bands = {
        "DimTop": rt((0, 1), (1, 1), (0.5, 0), (big * 2, big)),
        "DimBottom": rt((0, 0), (1, 0), (0.5, 1), (big * 2, big)),
        "DimLeft": rt((0, 0), (0, 1), (1, 0.5), (big, 0)),
        "DimRight": rt((1, 0), (1, 1), (0, 0.5), (big, 0)),
    }
    for name, r in bands.items():
        s.ensure_child(frame, {"name": name, "components": {
            "RectTransform": r,
            "Image": {"color": dim, "raycastTarget": False}}})
    s.image("TutorCanvas/Text", color="#fdf6e3f8", cornerRadius=22)
    s.text("TutorCanvas/Text/Label", fontSize=30, bold=True, color="#23303d")
    s.image("TutorCanvas/Hand/Pic", sprite="Hand", color=WHITE, cornerRadius=0)
    s.rect("TutorCanvas/Hand/Pic", sizeDelta=[96, 96])


WAVE_W = 308  # the wave timer's width
ALARM_W = 308  # the zombie alarm's, under it


def counter(name, x):
    """A rounded pill with the balance and its inline icon, kept up by CurrencyUI."""
    path = f"MainCanvas/Currencies/{name}"
    return {"name": name, "components": {
        "RectTransform": rt((0, 1), (0, 1), (0, 1), (120, 52), (x, 0)),
        "Image": {"color": "#1b2430d8", "cornerRadius": 26, "raycastTarget": False},
        # The pill widens with its number (down to 120 units), the text 16 units clear of
        # each end.
        "CurrencyUI": {"currencyType": name, "moneyText": f"@{path}/Text#Text",
                       "minWidth": 120, "padding": 32}},
        "children": [
            {"name": "Text", "components": {
                "RectTransform": rt((0, 0), (1, 1), (0.5, 0.5), (-16, 0)),
                "Text": {"text": "0", "fontSize": 28, "bold": True, "color": WHITE,
                         "alignment": "MiddleCenter", "raycastTarget": False}}}]}


def currency_icons(s):
    """Each currency's amounts carry its own icon, not the first one's."""
    eco = s.comp("Main", "Economic")
    for currency in (eco or {}).get("Currencies", []):
        if currency.get("Sprite") in ATLAS:
            currency.setdefault("Format", "{0} <sprite=%d>" % ATLAS.index(currency["Sprite"]))


def main_looks(s):
    mc = "MainCanvas"
    currency_icons(s)
    # Currency counters along the top left, in a row that wraps before the corner buttons.
    s.ensure_child(mc, {"name": "Currencies", "components": {
        "RectTransform": rt((0, 1), (1, 1), (0, 1), (-(12 + 204 + 12), 52), (12, -12)),
        "PortraitRect": rt((0, 1), (1, 1), (0, 1), (-(12 + 204 + 12), 52), (12, -12)),
        "FlowLayout": {"spacing": [8, 8]}},
        "children": [counter(n, 128 * i) for i, n in enumerate(("Food", "Wood", "Iron"))]},
        first=True)  # under the floating texts, the alert and the load screen
    s.text(f"{mc}/FloatTexts/Template", fontSize=36, bold=True, color="#ffe27a")
    s.image(f"{mc}/SettingsButton", color="#f4f4f4")
    s.image(f"{mc}/HubButton", color="#f2c14e")
    # Under a level's modal screen (its dimmer is #000000a8) they are switched off and dim
    # alike.
    for corner in ("SettingsButton", "HubButton"):
        s.comp(f"{mc}/{corner}", "Button", disabledColor="#575757ff")
    # The star says where it leads: a "LEVELS" tag across its foot, inside the button (the
    # hub lists the player's towns, a card a level).
    s.ensure_child(f"{mc}/HubButton", {"name": "Caption", "components": {
        "RectTransform": rt((0.5, 0), (0.5, 0), (0.5, 0), (80, 24), (0, 0)),
        "Image": {"color": "#1b2430e0", "cornerRadius": 12, "raycastTarget": False}},
        "children": [{"name": "Text", "components": {
            "RectTransform": rt((0, 0), (1, 1), (0.5, 0.5), (0, 0)),
            "Text": {"text": "LEVELS", "fontSize": 16, "bold": True, "color": WHITE,
                     "alignment": "MiddleCenter", "wrap": False, "raycastTarget": False}}}]})
    sp = f"{mc}/Settings/Panel"
    s.panel(sp, 24)
    s.text(f"{sp}/Title", fontSize=42, color=GOLD)
    for row in ("MusicRow", "SoundRow", "VibroRow"):
        s.text(f"{sp}/{row}/Label", fontSize=32, bold=True, color=WHITE)
    for row, name in (("MusicRow", "Music"), ("SoundRow", "Sound")):
        s.image(f"{sp}/{row}/{name}Slider", color=TRACK, cornerRadius=10)
        s.image(f"{sp}/{row}/{name}Slider/Fill", color=GOLD, cornerRadius=10)
        # A knob at the slider's value, so that it reads as something to drag.
        slider = f"{sp}/{row}/{name}Slider"
        s.ensure_child(slider, {"name": "Handle", "components": {
            "RectTransform": rt((1, 0.5), (1, 0.5), (0.5, 0.5), (36, 36)),
            "Image": {"sprite": "Circle", "color": WHITE, "raycastTarget": False}}})
        s.comp(slider, "Slider", handleRect=f"@{slider}/Handle#RectTransform")
    # Vibration is a shaking phone (the heart read as health).
    for state in ("On", "Off"):
        s.image(f"{sp}/VibroRow/Vibro{state}", sprite="Phone")
    # Each sound and vibration switch says whether it is on.
    for row, name in (("MusicRow", "Music"), ("SoundRow", "Sound"), ("VibroRow", "Vibro")):
        for state, label, colour in (("On", "ON", "#6fd06f"), ("Off", "OFF", MUTED)):
            s.ensure_child(f"{sp}/{row}/{name}{state}", {"name": "State", "components": {
                "RectTransform": rt((1, 0), (1, 0), (0, 0), (56, 26), (2, 0)),
                "Text": {"text": label, "fontSize": 18, "bold": True, "color": colour,
                         "alignment": "MiddleLeft", "wrap": False, "raycastTarget": False}}})
    s.button(f"{sp}/Close", GREEN, 16, 28)
    # Just above the level's menu bar.
    s.rect(f"{mc}/SaveWarning", anchoredPosition=[0, 104])
    s.image(f"{mc}/Allert", color="#8c1f1ae8", cornerRadius=20)
    s.text(f"{mc}/Allert/Text", fontSize=36, bold=True, color=WHITE)
    s.image(f"{mc}/LoadScreen", color="#101820")
    s.image(f"{mc}/LoadScreen/Bar", color="#26323f", cornerRadius=14)
    s.image(f"{mc}/LoadScreen/Bar/Fill", color=GOLD, cornerRadius=14)


def apply(path, looks, check):
    try:
        files = scene_parts.load(path)
    except (scene_parts.PartError, OSError) as e:
        print(e, file=sys.stderr)
        return False
    scene = Scene(files.data)
    looks(scene)
    if scene.missing:
        print(f"{path}: missing {', '.join(scene.missing)}", file=sys.stderr)
        return False
    changed = files.changed()
    if not changed:
        return True
    if check:
        print(f"{path}: looks would change in {', '.join(changed)}")
        return False
    for name in files.save():
        print(f"{name}: looks applied")
    return True


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    root = rest[0] if rest else os.path.join(os.path.dirname(__file__), "..")
    ok = apply(os.path.join(root, "data/scenes/Level_1.json"), level_looks, check)
    ok = apply(os.path.join(root, "data/scenes/Main.json"), main_looks, check) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

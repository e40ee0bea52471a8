"""The menu's settings screen and its prompts, added to the scene that make_main_menu.py builds:
the SETTINGS button on the main menu and the screen it opens, the menu music on the camera, the
frame-time read-out, the stand-alone rating reminder, the privacy notice, and the shading of every
panel and button. `add_to(scene)` does it all; the layout helpers are make_main_menu's own."""
import make_main_menu as m

SETTINGS_SCREEN = m.MENU + "/Settings"
TRACK = [0.05, 0.06, 0.08, 0.95]

# What the keys and the mouse do, as docs/controls.md has them.
KEYS = [("W / Up", "move forward"), ("S / Down", "move back"), ("Q / Left", "strafe left"),
        ("E / Right", "strafe right"), ("Space", "jump"), ("Ctrl", "crouch"), ("Shift", "sprint"),
        ("R", "reload"), ("G", "grenade"), ("F", "flash-bang"), ("Escape", "pause, resume"),
        ("M", "mouse look on / off"), ("Left mouse", "fire (mouse look)"),
        ("Right mouse", "look, zoom"), ("F11", "fullscreen")]


def settings_call(operation):
    return [m.call(SETTINGS_SCREEN, "UISetting", operation)]


def panel(name, heading, pos, size, rows):
    kids = [m.obj("Heading", m.rect((24, -16), (size[0] - 48, 30), (0, 1), pivot=(0, 1)),
                  m.text(heading, 20, m.GREY, "middleLeft", True))]
    return m.obj(name, m.rect(pos, size, (0, 1), pivot=(0, 1)), m.image(m.PANEL, "menu_panel", False),
                 children=kids + rows)


def row(name, caption, index, control):
    y = -56 - index * 46
    return m.obj(name, m.rect((24, y), (532, 44), (0, 1), pivot=(0, 1)), children=[
        m.obj("Caption", m.rect((0, 0), (260, 44), (0, 0.5), pivot=(0, 0.5)),
              m.text(caption, 21, m.WHITE, "middleLeft", True, wrap=False)),
        control])


def slider():
    return m.obj("Slider", m.rect((0, 0), (250, 18), (1, 0.5), pivot=(1, 0.5)), m.image(TRACK, "menu_button"),
                 {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "fillRect": "./Fill",
                                               "handleRect": "./Handle"}},
                 children=[m.obj("Fill", m.rect((0, 0), (0, 0), (0, 0), (0, 1), (0, 0.5)),
                                 m.image(m.AMBER, "menu_button", False)),
                           m.obj("Handle", m.rect((0, 0), (22, 34), (0, 0.5)), m.image(m.WHITE, "menu_button", False))])


def switch():
    """A check box: the amber mark inside shows while it is on."""
    return m.obj("Toggle", m.rect((0, 0), (38, 38), (1, 0.5), pivot=(1, 0.5)), m.image(TRACK, "menu_button"),
                 {"type": "Toggle", "fields": {"graphic": "./Check", "isOn": False}},
                 children=[m.obj("Check", m.rect((0, 0), (24, 24)), m.image(m.AMBER, "menu_button", False))])


def sound_button():
    return m.obj("Sound", m.rect((0, 0), (48, 48), (1, 0.5), pivot=(1, 0.5)),
                 m.image(m.WHITE, "hud_sound_on"), {"type": "Button"})


def key_columns():
    half = (len(KEYS) + 1) // 2
    columns = []
    for i, part in enumerate([KEYS[:half], KEYS[half:]]):
        x = 24 + i * 272
        keys = "\n".join(k for k, _ in part)
        does = "\n".join(d for _, d in part)
        columns += [m.obj(f"Keys{i + 1}", m.rect((x, -50), (122, 150), (0, 1), pivot=(0, 1)),
                          m.text(keys, 15, m.AMBER, "upperLeft", True, wrap=False)),
                    m.obj(f"Does{i + 1}", m.rect((x + 124, -50), (146, 150), (0, 1), pivot=(0, 1)),
                          m.text(does, 15, m.WHITE, "upperLeft", wrap=False))]
    return columns


def settings_screen():
    fields = {"btn_Sound": "./Audio/MenuSound/Sound", "btn_Done": "./Done",
              "slider_Sensitivity": "./Controls/LookSensitivity/Slider",
              "spr_On": "hud_sound_on", "spr_Off": "hud_sound_off",
              "slider_MusicVolume": "./Audio/Music/Slider", "slider_EffectsVolume": "./Audio/Effects/Slider",
              "slider_MouseSensitivity": "./Controls/MouseSensitivity/Slider",
              "toggle_InvertY": "./Controls/InvertY/Toggle", "toggle_AutoReload": "./Controls/AutoReload/Toggle",
              "toggle_Fullscreen": "./Display/Fullscreen/Toggle", "toggle_VSync": "./Display/VSync/Toggle",
              "toggle_ShowFPS": "./Display/ShowFPS/Toggle"}
    return m.screen("Settings", 1, [{"type": "UISetting", "fields": fields}], [
        m.back_button(),
        m.obj("Heading", m.rect((230, -96), (700, 56), (0, 1), pivot=(0, 1)),
              m.text("SETTINGS", 40, m.WHITE, "middleLeft", True, wrap=False)),
        panel("Audio", "SOUND", (40, -196), (580, 200), [
            row("MenuSound", "MENU SOUND", 0, sound_button()),
            row("Music", "MUSIC VOLUME", 1, slider()),
            row("Effects", "EFFECTS VOLUME", 2, slider())]),
        panel("Display", "DISPLAY", (660, -196), (580, 200), [
            row("Fullscreen", "FULLSCREEN", 0, switch()),
            row("VSync", "VSYNC", 1, switch()),
            row("ShowFPS", "SHOW FRAME TIME", 2, switch())]),
        panel("Controls", "CONTROLS", (40, -410), (580, 244), [
            row("LookSensitivity", "LOOK SENSITIVITY", 0, slider()),
            row("MouseSensitivity", "MOUSE SENSITIVITY", 1, slider()),
            row("InvertY", "INVERT MOUSE Y", 2, switch()),
            row("AutoReload", "AUTO RELOAD", 3, switch())]),
        panel("Keys", "KEYS", (660, -410), (580, 196), key_columns()),
        m.button("Done", "DONE", (-40, 22), (240, 60), (1, 0), (1, 0), primary=True, font=26,
                 on_click=settings_call("OnDone")),
    ], back="./BackButton")


def settings_button():
    return m.button("Settings", "SETTINGS", (80, -558), (400, 52), (0, 1), (0, 1), font=19)


# --- Prompts that come by themselves: the rating panel and the privacy notice. -----------------------

def prompt_box(name, title, message, buttons, height=300):
    """A box in the middle of a dimmed screen that takes every press until it is answered."""
    return m.obj(name, m.stretch(), m.image([0, 0, 0, 0.72]), children=[
        m.obj("Box", m.rect((0, 0), (640, height)), m.image([0.09, 0.11, 0.15, 0.98], "menu_panel"), children=[
            m.obj("Title", m.rect((0, -26), (580, 52), (0.5, 1), pivot=(0.5, 1)),
                  m.text(title, 36, m.AMBER, "middleCenter", True)),
            m.obj("Message", m.rect((0, 18), (560, 130)), m.text(message, 24, m.WHITE, "middleCenter")),
        ] + buttons)], active=False)


def rate_us_prompt():
    target = "/RateUsPrompt"
    panel_obj = prompt_box("Panel", "RATE US", "", [
        m.button("Rate", "RATE NOW", (-126, 34), (230, 64), (0.5, 0), (0.5, 0), primary=True, font=24,
                 on_click=[m.call(target, "RateUS_Popup", "btnRateClick")]),
        m.button("Later", "LATER", (126, 34), (230, 64), (0.5, 0), (0.5, 0), font=24,
                 on_click=[m.call(target, "RateUS_Popup", "btnNoClick")])])
    return m.obj("RateUsPrompt", {"type": "Canvas", "fields": {"referenceResolution": [1280, 720],
                                                                "matchWidthOrHeight": 0.5, "sortOrder": 30}},
                 {"type": "RateUS_Popup", "fields": {"popUp": "./Panel", "textObject": "./Panel/Box/Message"}},
                 children=[panel_obj])


def privacy_notice_template():
    """A banner at the foot of the main menu, on its right: the menu stays usable while it is up, and it
    fades with the main menu and dims under a popup as the menu does."""
    def small(name, caption, pos, size, on_click, primary=False):
        return m.button(name, caption, pos, size, (1, 1), (1, 1), primary=primary, font=15, on_click=on_click)
    read = small("Read", "POLICY", (-104, -64), (76, 30),
                 [m.call("/Canvas/Menu/MainMenu/PrivacyNotice/Read", "PolicyUIButton", "PrivacyPolicyBtn")])
    read["components"].append({"type": "PolicyUIButton"})
    return m.obj("PrivacyNotice", m.rect((-28, 64), (560, 104), (1, 0), pivot=(1, 0)),
                 m.image([0.09, 0.11, 0.15, 0.97], "menu_panel"), children=[
                     m.obj("Title", m.rect((18, -10), (360, 26), (0, 1), pivot=(0, 1)),
                           m.text("YOUR PRIVACY", 18, m.AMBER, "middleLeft", True)),
                     m.obj("Message", m.rect((18, -36), (360, 60), (0, 1), pivot=(0, 1)),
                           m.text("Your progress stays on this device. Ads may use its advertising "
                                  "identifier. Please read and accept our privacy policy.", 14, m.WHITE,
                                  "upperLeft")),
                     small("Accept", "ACCEPT", (-16, -14), (164, 42),
                           [m.call("/PrivacyPrompt", "PolicyPopUp", "Agree")], primary=True),
                     read,
                     small("Later", "LATER", (-16, -64), (80, 30), [m.call("/PrivacyPrompt", "PolicyPopUp", "Close")])],
                 active=False)


def privacy_prompt():
    return m.obj("PrivacyPrompt", {"type": "PolicyPopUp", "fields": {"popUp": m.MENU + "/MainMenu/PrivacyNotice",
                                                                     "popUpParent": m.MENU + "/MainMenu"}})


def frame_rate_readout():
    return m.obj("FrameRate", {"type": "Canvas", "fields": {"referenceResolution": [1280, 720],
                                                            "matchWidthOrHeight": 0.5, "sortOrder": 50}},
                 children=[m.obj("Readout", {"type": "RectTransform"}, {"type": "Text", "fields": {"raycastTarget": False}},
                                 {"type": "FPSDisplay"})])


# --- Shading: panels and buttons darken toward their foot instead of lying flat. -----------------

SHADED_SPRITES = {"menu_button", "menu_panel"}


def shade(colour, factor):
    return [round(min(1.0, c * factor), 3) for c in colour[:3]] + [colour[3]]


def add_gradients(o):
    for component in o.get("components", []):
        fields = component.get("fields", {})
        if component["type"] == "Image" and fields.get("sprite") in SHADED_SPRITES and "color" in fields:
            o["components"].append({"type": "Gradient", "fields": {"topColor": shade(fields["color"], 1.22),
                                                                   "bottomColor": shade(fields["color"], 0.7)}})
            break
    for child in o.get("children", []):
        add_gradients(child)


# --- Putting it into the scene. -----------------------------------------------------------------

def find(objects, path):
    name, _, rest = path.strip("/").partition("/")
    for o in objects:
        if o["name"] == name:
            return find(o.get("children", []), rest) if rest else o
    raise KeyError(path)


def add_to(scene):
    objects = scene["objects"]
    camera = find(objects, "/CameraRig/MainCamera")
    # The menu's music plays from the camera, where the settings' menu sound mutes it.
    camera["components"].append({"type": "AudioSource", "fields": {
        "clip": "menu_music", "loop": True, "playOnAwake": True, "volume": 0.5, "bus": "music"}})
    menu = find(objects, m.MENU)
    screens = menu["children"]
    screens.insert(next(i for i, o in enumerate(screens) if o["name"] == "Dim"), settings_screen())
    main = find(screens, "MainMenu")
    main["children"].insert(next(i for i, o in enumerate(main["children"]) if o["name"] == "Exit"), settings_button())
    next(c for c in main["components"] if c["type"] == "UIMain")["fields"]["btn_Setting"] = "./Settings"
    main["children"].append(privacy_notice_template())
    objects += [privacy_prompt(), rate_us_prompt(), frame_rate_readout()]
    for o in objects:
        add_gradients(o)
    return scene

#!/usr/bin/env python3
"""Writes content/scenes/main_menu.json: the menu scene with its turning backdrop, the top bar, the
main menu, the weapon store, the level selection, the loading screen, the dimming layer and the
popup. The layout lives here, as code, so sizes and colours stay consistent across screens; run it
after changing it and commit both files."""
import json
import os
import sys

import store_packs
import settings_screens

AMBER = [0.96, 0.66, 0.18, 1]
DARK_TEXT = [0.07, 0.07, 0.09, 1]
WHITE = [0.96, 0.97, 0.98, 1]
GREY = [0.68, 0.72, 0.78, 1]
SLATE = [0.17, 0.21, 0.27, 0.96]
PANEL = [0.07, 0.09, 0.12, 0.88]
MENU = "/Canvas/Menu"


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=None):
    fields = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
              "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        fields["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": fields}


def stretch():
    return rect((0, 0), (0, 0), (0, 0), (1, 1))


def image(colour, sprite=None, raycast=True, **extra):
    fields = {"color": colour, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def text(content, size, colour=WHITE, align="middleCenter", bold=False, wrap=True):
    fields = {"text": content, "fontSize": size, "color": colour, "alignment": align}
    if bold:
        fields["font"] = "DejaVuSans-Bold"
    if not wrap:
        fields["wrap"] = False
    return {"type": "Text", "fields": fields}


def obj(name, *components, children=None, active=True, **extra):
    o = {"name": name, "components": list(components)}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    o.update(extra)
    return o


def label(content, size, colour=WHITE, bold=True, align="middleCenter", name="Label"):
    return obj(name, stretch(), text(content, size, colour, align, bold))


def button(name, caption, pos, size, anchor=(0.5, 0.5), pivot=None, primary=False, font=26, on_click=None,
           children=None, colour=None):
    fields = {"normalSprite": "menu_button", "pressedSprite": "menu_button_pressed",
              "disabledSprite": "menu_button_disabled"}
    if on_click:
        fields["onClick"] = on_click
    tint = colour or (AMBER if primary else SLATE)
    caption_colour = DARK_TEXT if primary else WHITE
    kids = [label(caption, font, caption_colour)] if caption is not None else []
    return obj(name, rect(pos, size, anchor, pivot=pivot), image(tint, "menu_button"),
               {"type": "Button", "fields": fields}, children=kids + (children or []))


def call(target, component, operation, *args):
    c = {"target": target, "component": component, "operation": operation}
    if args:
        c["args"] = list(args)
    return c


def screen(name, screen_id, components, children, visible=False, back=None, on_show=None, on_hide=None):
    fields = {"screenID": screen_id, "visibility": visible}
    if back:
        fields["backButton"] = back
    if on_show:
        fields["OnShow"] = on_show
    if on_hide:
        fields["OnHide"] = on_hide
    group = {"type": "CanvasGroup", "fields": {"alpha": 1 if visible else 0, "interactable": visible,
                                               "blocksRaycasts": visible}}
    return obj(name, stretch(), group, {"type": "UIScreen", "fields": fields}, *components, children=children)


def back_button():
    return button("BackButton", "<  BACK", (32, -86), (170, 52), (0, 1), (0, 1), font=22)


# --- The 3-D backdrop: a walled compound the camera circles slowly. ---------------------------

def box(name, pos, size, colour, rotation=None, shadows=True, material=None):
    fields = {"shape": "box"}
    if material:
        fields["material"] = material  # from content/materials.json: its texture, tiling and tint
    fields.update({"size": list(size), "color": colour, "castShadows": shadows})
    o = {"name": name, "position": list(pos), "components": [{"type": "MeshRenderer", "fields": fields}]}
    if rotation:
        o["rotation"] = list(rotation)
    return o


def compound():
    concrete = [0.55, 0.53, 0.5, 1]
    wall = [0.62, 0.6, 0.56, 1]
    crate = [0.48, 0.36, 0.22, 1]
    steel = [0.3, 0.34, 0.38, 1]
    parts = [box("Ground", (0, -0.5, 0), (90, 1, 90), [0.42, 0.4, 0.36, 1], shadows=False),
             box("Yard", (0, -0.49, 0), (30, 1, 30), concrete, shadows=False)]
    for i, (x, z, w, d) in enumerate([(0, -15, 30, 0.6), (0, 15, 30, 0.6), (-15, 0, 0.6, 30), (15, 0, 0.6, 30)]):
        parts.append(box(f"Wall{i + 1}", (x, 1.5, z), (w, 3, d), wall))
    parts += [box("Depot", (-7, 2.5, -8), (10, 5, 7), [0.5, 0.52, 0.55, 1]),
              box("DepotRoof", (-7, 5.1, -8), (10.6, 0.3, 7.6), steel),
              box("Door", (-4, 1.4, -4.45), (2.6, 2.8, 0.1), [0.22, 0.25, 0.28, 1]),
              box("Container", (7, 1.3, -9), (6, 2.6, 2.5), [0.16, 0.36, 0.5, 1]),
              box("Container2", (7, 3.9, -9), (6, 2.6, 2.5), [0.6, 0.24, 0.16, 1]),
              box("Tower", (10, 3, 9), (0.4, 6, 0.4), steel),
              box("TowerDeck", (10, 6.1, 9), (3, 0.2, 3), steel),
              box("TowerRoof", (10, 7.8, 9), (3.2, 0.2, 3.2), steel)]
    for i, (x, z, s, yaw) in enumerate([(2, 2, 1.2, 10), (3.4, 2.2, 1.0, -5), (2.6, 3.4, 1.1, 30),
                                        (-4, 5, 1.3, 0), (-2.6, 6, 1.0, 20), (5, -3, 1.2, 45),
                                        (-9, 3, 1.4, 15), (9, 2, 1.0, 0)]):
        parts.append(box(f"Crate{i + 1}", (x, s / 2, z), (s, s, s), crate, rotation=(0, yaw, 0)))
    parts += [box("Barrier1", (-1, 0.5, -2), (3, 1, 0.5), [0.7, 0.68, 0.62, 1], rotation=(0, 15, 0)),
              box("Barrier2", (4, 0.5, 6), (3, 1, 0.5), [0.7, 0.68, 0.62, 1], rotation=(0, -25, 0))]
    for part in parts:
        material = BACKDROP_MATERIALS.get(part["name"].rstrip("0123456789"))
        if material:
            part["components"][0]["fields"] = {"shape": "box", "material": material,
                                               **{k: v for k, v in part["components"][0]["fields"].items() if k != "shape"}}
    return {"name": "Backdrop", "children": parts}


# What each backdrop piece is made of (by name, numbers dropped).
BACKDROP_MATERIALS = {"Ground": "asphalt", "Yard": "concrete", "Wall": "concrete", "Depot": "container",
                      "DepotRoof": "roof", "Door": "metal", "Container": "container", "Tower": "metal",
                      "TowerDeck": "metal", "TowerRoof": "roof", "Crate": "crate", "Barrier": "concrete"}


# --- The weapons on show in the store, in front of the camera. --------------------------------

def gun(length, barrel, colour, stock=True, scope=False, mag=0.18, drum=False, thick=0.09):
    metal = [0.34, 0.36, 0.4, 1]
    parts = [box("Receiver", (0, 0, 0), (length * 0.45, thick * 1.3, thick), colour),
             box("Barrel", (length * 0.225 + barrel / 2, 0.02, 0), (barrel, thick * 0.4, thick * 0.4), metal),
             box("Grip", (-length * 0.08, -thick * 1.3, 0), (thick * 0.7, thick * 1.8, thick * 0.8), metal,
                 rotation=(0, 0, -12)),
             box("Magazine", (length * 0.08, -thick * 0.65 - mag / 2, 0),
                 (thick * (2.2 if drum else 0.8), mag, thick * (1.4 if drum else 0.7)), metal)]
    if stock:
        parts.append(box("Stock", (-length * 0.225 - length * 0.14, -0.02, 0), (length * 0.28, thick * 1.2, thick * 0.8),
                         colour))
    if scope:
        parts.append(box("Scope", (0.02, thick * 1.2, 0), (length * 0.32, thick * 0.55, thick * 0.55), metal))
    return parts


WEAPONS = [
    # record, shown name, mission index, for sale, currency (0 cash, 1 gold), price, model
    ("pistol", "Pistol", 0, True, 0, 600, gun(0.34, 0.1, [0.46, 0.47, 0.5, 1], stock=False, mag=0.12, thick=0.08)),
    ("assault_rifle", "Assault Rifle", 1, False, 0, 0, gun(0.95, 0.32, [0.52, 0.48, 0.38, 1])),
    ("smg", "SMG", 2, True, 0, 1500, gun(0.62, 0.16, [0.4, 0.43, 0.47, 1], mag=0.24)),
    ("shotgun", "Shotgun", 3, True, 0, 2400, gun(1.0, 0.42, [0.6, 0.4, 0.24, 1], mag=0.06)),
    ("sniper_rifle", "Sniper Rifle", 4, True, 1, 25, gun(1.25, 0.55, [0.42, 0.48, 0.34, 1], scope=True, mag=0.1)),
    ("lmg", "LMG", 5, True, 1, 40, gun(1.1, 0.4, [0.4, 0.41, 0.36, 1], mag=0.16, drum=True, thick=0.11)),
]


def showcase():
    models = []
    for record, shown, index, for_sale, currency, price, parts in WEAPONS:
        models.append({
            "name": shown.replace(" ", ""), "active": index == 1, "rotation": [0, 0, 0],
            "components": [
                {"type": "Weapon", "fields": {"record": record, "displayName": shown, "weaponObj": ".",
                                              "weaponIndex": index, "isWeaponPurchaseable": for_sale,
                                              "purchaseType": currency, "weaponPrice": price}},
                {"type": "GunRotationcontroller"}],  # turns at 60 degrees a second
            "children": parts})
    # A stand and a light of its own, so the weapon reads clearly over the yard behind it.
    return {"name": "WeaponShowCase", "active": False, "position": [0.7, 0.05, -2.1], "rotation": [9, 0, 0],
            "scale": [1.0, 1.0, 1.0], "children": models}


def world_objects():
    return [
        {"name": "Look", "components": [{"type": "RenderSettings", "fields": {
            "ambientColor": [0.36, 0.38, 0.44], "fogEnabled": True, "fogColor": [0.55, 0.6, 0.68],
            "fogStart": 25, "fogEnd": 110, "skyTopColor": [0.16, 0.28, 0.5],
            "skyHorizonColor": [0.78, 0.62, 0.45], "skyBottomColor": [0.3, 0.28, 0.26]}}]},
        {"name": "Sun", "rotation": [-28, -50, 0], "components": [{"type": "Light", "fields": {
            "type": "directional", "color": [1.0, 0.86, 0.68], "intensity": 1.15, "castShadows": True,
            "shadowDistance": 45, "shadowMapSize": 1024}}]},
        compound(),
        {"name": "CameraRig", "components": [{"type": "Rotate", "fields": {"axis": 1, "speed": 0.04}}],
         "children": [{"name": "MainCamera", "tag": "MainCamera", "position": [0, 3.4, 17], "rotation": [-9, 0, 0],
                       "components": [{"type": "Camera", "fields": {"fieldOfView": 55, "drawSky": True,
                                                                     "clearColor": [0.1, 0.12, 0.15, 1]}}],
                       "children": [showcase()]}]},
        {"name": "GameConfiguration", "components": [{"type": "GameConfiguration"}]},
        {"name": "PlayButton", "components": [{"type": "AudioSource", "fields": {"clip": "click", "playOnAwake": False}}]},
    ]


# --- The interface. -----------------------------------------------------------------------------

def currency(name, pos, sprite):
    return obj(name, rect(pos, (210, 48), (1, 0.5), pivot=(1, 0.5)), image([0.1, 0.12, 0.15, 0.9], "menu_button"),
               {"type": "Button"},
               children=[obj("Icon", rect((10, 0), (36, 36), (0, 0.5), pivot=(0, 0.5)), image([1, 1, 1, 1], sprite, False)),
                         obj("Value", rect((-16, 0), (150, 40), (1, 0.5), pivot=(1, 0.5)),
                             text("0", 26, WHITE, "middleRight", True))])


def top_bar():
    return obj("TopBar", rect((0, 0), (0, 72), (0, 1), (1, 1), (0.5, 1)), image([0.04, 0.05, 0.07, 0.86], raycast=False),
               children=[
                   obj("Brand", rect((28, 0), (420, 48), (0, 0.5), pivot=(0, 0.5)),
                       text("OPERATION AEGIS", 28, AMBER, "middleLeft", True, wrap=False)),
                   obj("ScreenName", rect((0, 0), (400, 40)), text("Main Menu", 24, GREY, "middleCenter", True)),
                   currency("Cash", (-262, 0), "menu_cash"),
                   currency("Gold", (-32, 0), "menu_gold")])


def main_menu():
    ui = {"btn_Play": "./Play", "btn_FreeCash": "./FreeCash", "btn_DailyBonus": "./DailyBonus",
          "btn_RateUs": "./RateUs", "btn_MoreGames": "./MoreGames", "btn_PrivacyPolicy": "./Privacy",
          "btn_Exit": "./Exit", "mainmenutext": "./Title",
          "link_PrivacyPolicy": "https://operation-aegis.example/privacy",
          "link_MoreGames": "https://play.google.com/store/apps/developer?id=Aegis+Studio"}
    return screen("MainMenu", 0, [{"type": "UIMain", "fields": ui}], [
        obj("Title", rect((80, -118), (1000, 96), (0, 1), pivot=(0, 1)),
            text("OPERATION AEGIS", 80, AMBER, "middleLeft", True, wrap=False)),
        obj("Tagline", rect((86, -212), (900, 36), (0, 1), pivot=(0, 1)),
            text("COUNTER-TERRORIST MISSIONS", 26, GREY, "middleLeft", True, wrap=False)),
        button("Play", "PLAY", (80, -290), (400, 100), (0, 1), (0, 1), primary=True, font=46),
        button("FreeCash", "FREE CASH", (80, -412), (194, 64), (0, 1), (0, 1), font=21),
        button("DailyBonus", "DAILY BONUS", (286, -412), (194, 64), (0, 1), (0, 1), font=21),
        button("RateUs", "RATE US", (80, -494), (124, 52), (0, 1), (0, 1), font=17),
        button("MoreGames", "MORE GAMES", (218, -494), (124, 52), (0, 1), (0, 1), font=15),
        button("Privacy", "PRIVACY", (356, -494), (124, 52), (0, 1), (0, 1), font=17),
        button("Exit", "EXIT", (80, 40), (194, 56), (0, 0), (0, 0), font=21, colour=[0.45, 0.14, 0.12, 0.95]),
        obj("Version", rect((-28, 24), (300, 30), (1, 0), pivot=(1, 0)), text("v1.0", 18, GREY, "lowerRight")),
    ], visible=True)


def stat_row(name, caption, y):
    return obj(name, rect((28, y), (384, 40), (0, 1), pivot=(0, 1)), children=[
        obj("Caption", stretch(), text(caption, 22, GREY, "middleLeft", True)),
        obj("Value", stretch(), text("0", 30, AMBER, "middleRight", True))])


def weapon_selection():
    store = {"purchaseSound": "purchase",  # the till, on a purchase
             "weapons": [f"/CameraRig/MainCamera/WeaponShowCase/{w[1].replace(' ', '')}" for w in WEAPONS],
             "itemWeapon": "./Strip/ItemTemplate", "pnl_WeaponShowCase": "./Strip",
             "spr_Cash": "menu_cash", "spr_Gold": "menu_gold",
             "txt_WeaponName": "./Details/WeaponName", "txt_WeaponDamage": "./Details/Damage/Value",
             "txt_WeaponClip": "./Details/Magazine/Value", "txt_WeaponRange": "./Details/Range/Value",
             "btn_SelectWeapon": "./Details/SelectWeapon", "txt_WeaponPrice": "./Details/SelectWeapon/Price",
             "img_WeaponPriceIcon": "./Details/SelectWeapon/PriceIcon", "btn_Next": "./Next",
             "columns": 6, "itemSpacing": [164, 80]}
    strip_entry = obj("ItemTemplate", rect((-410, 150), (152, 62), (0.5, 0)), image(SLATE, "menu_button"),
                      {"type": "Button", "fields": {"pressedSprite": "menu_button_pressed"}},
                      {"type": "WeaponItem", "fields": {"img_Weapon": ".", "btn_weapon": ".", "txt_Weapon": "./Name",
                                                        "pnl_Locked": "./Locked", "pnl_Selected": "./Selected"}},
                      children=[obj("Name", rect((0, 2), (140, 40)), text("", 17, WHITE, "middleCenter", True)),
                                obj("Locked", rect((-5, -5), (24, 24), (1, 1), pivot=(1, 1)),
                                    image(AMBER, "menu_lock", False)),
                                obj("Selected", rect((0, 4), (110, 6), (0.5, 0), pivot=(0.5, 0)),
                                    image(AMBER, raycast=False))],
                      active=False)
    show = call(MENU, "UIManager", "SetWeaponSelection", True)
    hide = call(MENU, "UIManager", "SetWeaponSelection", False)
    store_call = lambda op: [call("/Canvas/Menu/WeaponSelection", "WeaponStore", op)]
    return screen("WeaponSelection", 3, [{"type": "WeaponStore", "fields": store}], [
        back_button(),
        obj("Details", rect((60, 20), (450, 380), (0, 0.5), pivot=(0, 0.5)), image(PANEL, "menu_panel", False), children=[
            obj("Heading", rect((28, -22), (384, 30), (0, 1), pivot=(0, 1)), text("WEAPON", 20, GREY, "middleLeft", True)),
            obj("WeaponName", rect((28, -52), (400, 60), (0, 1), pivot=(0, 1)),
                text("", 42, WHITE, "middleLeft", True, wrap=False)),
            stat_row("Damage", "DAMAGE", -128),
            stat_row("Magazine", "MAGAZINE", -172),
            stat_row("Range", "RANGE (m)", -216),
            obj("SelectWeapon", rect((0, 26), (394, 80), (0.5, 0), pivot=(0.5, 0)), image(AMBER, "menu_button"),
                {"type": "Button", "fields": {"pressedSprite": "menu_button_pressed",
                                              "disabledSprite": "menu_button_disabled"}},
                children=[obj("Price", rect((16, 0), (250, 60)), text("", 34, DARK_TEXT, "middleCenter", True)),
                          obj("PriceIcon", rect((-90, 0), (44, 44)), image([1, 1, 1, 1], "menu_cash", False))])]),
        button("Previous", "<", (10, 6), (76, 76), primary=False, font=40, on_click=store_call("PreBtn")),
        button("NextWeapon", ">", (590, 6), (76, 76), primary=False, font=40, on_click=store_call("nextBtn")),
        obj("Strip", stretch(), children=[strip_entry]),
        obj("StripCaption", rect((0, 222), (900, 30), (0.5, 0)), text("YOUR ARSENAL", 18, GREY, "middleCenter", True)),
        button("Next", "MISSIONS  >", (-40, 40), (300, 80), (1, 0), (1, 0), primary=True, font=30),
    ], back="./BackButton", on_show=[show], on_hide=[hide])


def level_selection():
    template = obj("LevelTemplate", rect((-464, 96), (214, 132)), image([0.1, 0.13, 0.17, 0.94], "menu_panel"),
                   {"type": "Button", "fields": {"pressedSprite": "menu_button_pressed"}},
                   {"type": "ItemGameLevel", "fields": {"btn_Level": ".", "img_Icon": "./Badge", "img_Selected": "./Selected",
                                                        "txt_LevelName": "./Number", "txt_LevelTitle": "./Title",
                                                        "pnl_Locked": "./Locked"}},
                   children=[
                       obj("Badge", rect((14, -14), (14, 14), (0, 1), pivot=(0, 1)), image(AMBER, "menu_dot", False)),
                       obj("Caption", rect((36, -8), (150, 26), (0, 1), pivot=(0, 1)),
                           text("MISSION", 16, GREY, "middleLeft", True)),
                       obj("Number", rect((18, -4), (180, 70), (0, 0.5), pivot=(0, 0.5)),
                           text("1", 54, WHITE, "middleLeft", True)),
                       obj("Title", rect((18, 12), (184, 28), (0, 0), pivot=(0, 0)), text("", 17, GREY, "middleLeft", True)),
                       obj("Selected", rect((0, 0), (214, 8), (0.5, 0), pivot=(0.5, 0)), image(AMBER, raycast=False)),
                       obj("Progress", stretch(), {"type": "LevelBtnController", "fields": {"selectedCircle": "./Next"}},
                           children=[obj("Next", rect((-12, -12), (64, 28), (1, 1), pivot=(1, 1)),
                                         image(AMBER, "menu_button", False), {"type": "LevelBtnAnimationController"},
                                         children=[label("NEXT", 15, DARK_TEXT)], active=False)]),
                       obj("Locked", stretch(), image([0.02, 0.03, 0.04, 0.72], "menu_panel", False),
                           children=[obj("Padlock", rect((-22, -4), (44, 44), (1, 0.5), pivot=(1, 0.5)), image(GREY, "menu_lock", False))])],
                   active=False)
    selection = {"campaign": "campaign", "item_Level": "./Levels/LevelTemplate", "pnl_LevelShowCase": "./Levels",
                 "btn_Next": "./Next", "locked_sprt": "menu_dot", "unlocked_sprt": "menu_dot",
                 "columns": 5, "itemSpacing": [232, 152], "campaignCompleteText": "./CampaignComplete"}
    return screen("LevelSelection", 2, [{"type": "UILevelSelection", "fields": selection}], [
        back_button(),
        obj("Heading", rect((230, -96), (700, 56), (0, 1), pivot=(0, 1)),
            text("SELECT MISSION", 40, WHITE, "middleLeft", True, wrap=False)),
        obj("Shade", rect((0, 20), (1210, 340)), image([0.03, 0.04, 0.06, 0.6], "menu_panel", False)),
        obj("Levels", stretch(), children=[template]),
        obj("Hint", rect((40, 60), (700, 40), (0, 0), pivot=(0, 0)),
            text("Missions open one after another as you clear them.", 20, GREY, "middleLeft")),
        obj("CampaignComplete", rect((-40, -104), (620, 48), (1, 1), pivot=(1, 1)),
            text("CAMPAIGN COMPLETE: every mission cleared", 24, [0.6, 0.95, 0.6, 1], "middleRight", True, wrap=False),
            active=False),
        button("Next", "START MISSION", (-40, 40), (340, 80), (1, 0), (1, 0), primary=True, font=28),
    ], back="./BackButton")


def loading():
    return screen("Loading", 4, [{"type": "UILoading", "fields": {"img_Loading": "./BarBack/Bar"}}], [
        obj("Cover", stretch(), image([0.03, 0.04, 0.06, 1], raycast=True)),
        obj("Heading", rect((0, 80), (900, 70)), text("LOADING MISSION", 48, AMBER, "middleCenter", True)),
        obj("BarBack", rect((0, 0), (760, 24)), image([0.16, 0.18, 0.22, 1], raycast=False),
            children=[obj("Bar", rect((0, 0), (-8, -8), (0, 0), (1, 1)),
                          image(AMBER, raycast=False, type="filled", fillAmount=0))]),
        obj("Tip", rect((0, -70), (900, 60)),
            text("Tip: stay behind cover; enemies come out one by one.", 22, GREY, "middleCenter")),
    ])


def popup():
    return obj("Popup", rect((0, 0), (660, 350)), image([0.09, 0.11, 0.15, 0.98], "menu_panel"),
               {"type": "CanvasGroup", "fields": {"alpha": 0}},
               {"type": "UIElementAnimationController", "enabled": False,
                "fields": {"moveToPos": [0, 0, 0], "speed": 0.35, "type": "easeOutBack"}},
               {"type": "AudioSource", "fields": {"clip": "click", "playOnAwake": False}},
               {"type": "UIPopup"},
               scale=[0, 0, 0],
               children=[
                   obj("Title", rect((0, -26), (600, 56), (0.5, 1), pivot=(0.5, 1)), text("", 38, AMBER, "middleCenter", True)),
                   obj("Description", rect((0, 20), (580, 140)), text("", 25, WHITE, "middleCenter")),
                   obj("Buttons", stretch(), children=[
                       button("Button1", "Yes", (-126, 36), (230, 68), (0.5, 0), (0.5, 0), primary=True, font=26),
                       button("Button2", "No", (126, 36), (230, 68), (0.5, 0), (0.5, 0), font=26)])])


def canvas():
    menu = obj("Menu", stretch(), {"type": "UIManager", "fields": {
        "btn_Cash": "/Canvas/TopBar/Cash", "btn_Gold": "/Canvas/TopBar/Gold",
        "txt_CashValue": "/Canvas/TopBar/Cash/Value", "txt_GoldValue": "/Canvas/TopBar/Gold/Value",
        "weaponShowCase": "/CameraRig/MainCamera/WeaponShowCase", "screenName": "/Canvas/TopBar/ScreenName"}},
        children=[main_menu(), weapon_selection(), level_selection(), loading(),
                  obj("Dim", stretch(), image([0, 0, 0, 0.72]),
                      {"type": "CanvasGroup", "fields": {"alpha": 0, "interactable": False, "blocksRaycasts": False}},
                      {"type": "FadeInOut", "fields": {"useStart": True}}),
                  popup()])
    return obj("Canvas", {"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}},
               children=[obj("Shade", rect((0, 0), (0, 0), (0, 0), (0.6, 1)),
                             image([0.02, 0.03, 0.05, 0.82], "menu_shade", False)),
                         top_bar(), menu])


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content",
                                                              "scenes", "main_menu.json")
    scene = {"objects": world_objects() + [canvas()]}
    store_packs.add_store(scene, sys.modules[__name__])
    settings_screens.add_to(scene)  # the settings screen, the prompts and the shading
    with open(out, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()

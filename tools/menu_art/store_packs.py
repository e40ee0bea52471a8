"""The store of the menu scene: its category tabs with their packs, the free-cash panel that pays
for watched videos, the cash-received notice, and the ways into the store (the main menu's STORE
button and the top bar's balances). make_main_menu.py calls add_store once the rest of the scene is
laid out; `ui` is that module, whose layout helpers this one shares."""

STORE = "/Canvas/Menu/Store"

# Category tabs in order; the second is open when the store first shows. Each pack:
# (title, currency 0 cash / 1 gold, quantity, price, picture).
CATEGORIES = [
    ("Cash", "menu_cash", "Dollars", [
        ("Cash Bundle", 1, 1000, 12, "menu_cash"),
        ("Cash Stack", 1, 2500, 28, "menu_cash"),
        ("Cash Case", 1, 6000, 60, "menu_cash"),
        ("Cash Crate", 1, 15000, 135, "menu_cash"),
    ]),
    ("Gold", "menu_gold", "gold", [
        ("Handful of Gold", 0, 10, 1000, "menu_gold"),
        ("Pouch of Gold", 0, 25, 2200, "menu_gold"),
        ("Chest of Gold", 0, 60, 5000, "menu_gold"),
        ("Vault of Gold", 0, 150, 11000, "menu_gold"),
    ]),
]

# The free-cash packs as the game pays them: (button number, videos needed, cash).
FREE_CASH = [(1, 2, 2000), (2, 3, 4000), (3, 5, 10000)]

TAB_SPACING = 236
CARD_COLUMNS = 4
CARD_SPACING = (276, 300)


def category_records():
    records = []
    for caption, icon, key, packs in CATEGORIES:
        records.append({
            "category": caption, "sprSelected": "menu_button", "sprUnSelected": "menu_button_disabled",
            "sprCategoryIcon": icon, "haveSubCategories": bool(packs),
            "subCategories": [{"itemName": title, "purchaseType": currency, "itemQuantity": quantity,
                               "itemSprite": picture, "itemPrice": price, "itemKey": key,
                               "watchVideo": {"isItemAvaiableOnRewardedVideo": False, "totalVideosCount": 0}}
                              for title, currency, quantity, price, picture in packs]})
    return records


def tab_template(ui):
    first_x = -TAB_SPACING * (len(CATEGORIES) - 1) / 2
    return ui.obj("TabTemplate", ui.rect((first_x, -150), (220, 62), (0.5, 1), pivot=(0.5, 1)),
                  ui.image(ui.AMBER, "menu_button_disabled"),
                  {"type": "CanvasGroup"}, {"type": "Button"},
                  {"type": "CategoryItem", "fields": {"btn_Category": ".", "txt_CategoryName": "./Caption",
                                                      "canvasGroup": "."}},
                  children=[ui.obj("Caption", ui.stretch(), ui.text("", 26, ui.DARK_TEXT, "middleCenter", True))],
                  active=False)


def card_template(ui):
    first_x = -CARD_SPACING[0] * (CARD_COLUMNS - 1) / 2
    return ui.obj("CardTemplate", ui.rect((first_x, -30), (252, 290)), ui.image(ui.PANEL, "menu_panel"),
                  {"type": "Button", "fields": {"pressedSprite": "menu_button_pressed"}},
                  {"type": "UIStoreSubCategory", "fields": {
                      "txt_Tittle": "./Title", "spr_Image": "./Picture", "txt_Description": "./Adds",
                      "txt_Price": "./Buy/Price", "btn_Category": ".", "img_Currency": "./Buy/Coin",
                      "spr_Cash": "menu_cash", "spr_Gold": "menu_gold"}},
                  children=[
                      ui.obj("Picture", ui.rect((0, -22), (88, 88), (0.5, 1), pivot=(0.5, 1)),
                             ui.image([1, 1, 1, 1], "menu_coin", False)),
                      ui.obj("Title", ui.rect((0, -118), (236, 34), (0.5, 1), pivot=(0.5, 1)),
                             ui.text("", 22, ui.WHITE, "middleCenter", True)),
                      ui.obj("Adds", ui.rect((0, -156), (236, 40), (0.5, 1), pivot=(0.5, 1)),
                             ui.text("", 28, ui.AMBER, "middleCenter", True, wrap=False)),
                      ui.obj("Buy", ui.rect((0, 18), (208, 58), (0.5, 0), pivot=(0.5, 0)),
                             ui.image(ui.AMBER, "menu_button", False), children=[
                                 ui.obj("Coin", ui.rect((16, 0), (36, 36), (0, 0.5), pivot=(0, 0.5)),
                                        ui.image([1, 1, 1, 1], "menu_cash", False)),
                                 ui.obj("Price", ui.rect((-18, 0), (140, 44), (1, 0.5), pivot=(1, 0.5)),
                                        ui.text("", 28, ui.DARK_TEXT, "middleRight", True, wrap=False))])],
                  active=False)


def script_call(operation, *args):
    return {"target": STORE, "component": "storeScript", "operation": operation, **({"args": list(args)} if args else {})}


def free_cash_pack(ui, number, needed, cash, x):
    return ui.obj(f"Pack{number}", ui.rect((x, -6), (250, 300)), ui.image(ui.SLATE, "menu_panel", False), children=[
        ui.obj("Coin", ui.rect((0, -16), (64, 64), (0.5, 1), pivot=(0.5, 1)), ui.image([1, 1, 1, 1], "menu_cash", False)),
        ui.obj("Payout", ui.rect((0, -80), (230, 48), (0.5, 1), pivot=(0.5, 1)),
               ui.text(f"{cash}", 40, ui.AMBER, "middleCenter", True, wrap=False)),
        ui.obj("Caption", ui.rect((0, -126), (230, 24), (0.5, 1), pivot=(0.5, 1)),
               ui.text("CASH", 18, ui.GREY, "middleCenter", True)),
        ui.obj("WatchedCaption", ui.rect((0, 124), (230, 22), (0.5, 0), pivot=(0.5, 0)),
               ui.text("VIDEOS WATCHED", 15, ui.GREY, "middleCenter", True)),
        # The count and its target side by side about the middle: "1 / 3".
        ui.obj("Watched", ui.rect((-6, 88), (110, 36), (0.5, 0), pivot=(1, 0)),
               ui.text("0", 30, ui.WHITE, "middleRight", True, wrap=False)),
        ui.obj("Needed", ui.rect((6, 88), (110, 36), (0.5, 0), pivot=(0, 0)),
               ui.text(f"/ {needed}", 30, ui.GREY, "middleLeft", True, wrap=False)),
        ui.button("Watch", "WATCH", (0, 16), (206, 60), (0.5, 0), (0.5, 0), primary=True, font=24,
                  on_click=[script_call("cashPackBtn", number)])])


def free_cash_panel(ui):
    packs = [free_cash_pack(ui, number, needed, cash, (number - 2) * 280) for number, needed, cash in FREE_CASH]
    return ui.obj("FreeCashPanel", ui.stretch(), ui.image([0, 0, 0, 0.72]), children=[
        ui.obj("Panel", ui.rect((0, -20), (920, 520)), ui.image([0.09, 0.11, 0.15, 0.98], "menu_panel"), children=[
            ui.obj("Title", ui.rect((0, -24), (800, 52), (0.5, 1), pivot=(0.5, 1)),
                   ui.text("FREE CASH", 40, ui.AMBER, "middleCenter", True)),
            ui.obj("Hint", ui.rect((0, -78), (820, 32), (0.5, 1), pivot=(0.5, 1)),
                   ui.text("Watch each pack's videos to the end and its cash is yours.", 21, ui.GREY)),
            *packs,
            ui.obj("NoVideo", ui.rect((0, 28), (820, 40), (0.5, 0), pivot=(0.5, 0)),
                   ui.image([0.45, 0.14, 0.12, 0.95], "menu_button", False),
                   children=[ui.label("No video is ready right now. Please try again in a moment.", 20)],
                   active=False),
            ui.button("Close", "CLOSE", (-20, -20), (150, 52), (1, 1), (1, 1), font=20,
                      on_click=[script_call("closeFreeCash")])])],
        active=False)


def cash_received(ui):
    return ui.obj("CashReceived", ui.stretch(), ui.image([0, 0, 0, 0.72]), children=[
        ui.obj("Panel", ui.rect((0, 0), (600, 320)), ui.image([0.09, 0.11, 0.15, 0.98], "menu_panel"), children=[
            ui.obj("Title", ui.rect((0, -28), (540, 52), (0.5, 1), pivot=(0.5, 1)),
                   ui.text("CASH RECEIVED", 38, ui.AMBER, "middleCenter", True)),
            ui.obj("Coin", ui.rect((-175, 20), (64, 64)), ui.image([1, 1, 1, 1], "menu_cash", False)),
            ui.obj("Amount", ui.rect((30, 20), (300, 60)), ui.text("", 40, ui.WHITE, "middleLeft", True, wrap=False)),
            ui.button("Ok", "OK", (0, 30), (220, 66), (0.5, 0), (0.5, 0), primary=True, font=26,
                      on_click=[script_call("closeCashPopup")])])],
        active=False)


def store_screen(ui):
    store = {"mainCategories": category_records(), "item_MainCategory": "./Templates/TabTemplate",
             "item_SubCategory": "./Templates/CardTemplate", "pnl_SubCategory": "./Templates/PageTemplate",
             "parent_MainCategory": "./Tabs", "parent_SubCategory": "./Pages", "btn_Back": "./BackButton",
             "tabSpacing": [TAB_SPACING, 0], "cardColumns": CARD_COLUMNS, "cardSpacing": list(CARD_SPACING)}
    script = {"pack1Text": "./FreeCashPanel/Panel/Pack1/Watched", "pack2Text": "./FreeCashPanel/Panel/Pack2/Watched",
              "pack3Text": "./FreeCashPanel/Panel/Pack3/Watched", "TextNoVideo": "./FreeCashPanel/Panel/NoVideo",
              "txt_CashReceived": "./CashReceived/Panel/Amount"}
    return ui.screen("Store", 5, [{"type": "UIStore", "fields": store}, {"type": "storeScript", "fields": script}], [
        ui.back_button(),
        ui.obj("Heading", ui.rect((230, -96), (500, 56), (0, 1), pivot=(0, 1)),
               ui.text("STORE", 40, ui.WHITE, "middleLeft", True, wrap=False)),
        ui.obj("Templates", ui.stretch(), children=[
            tab_template(ui), card_template(ui), ui.obj("PageTemplate", ui.stretch(), active=False)]),
        ui.obj("Tabs", ui.stretch()),
        ui.obj("Pages", ui.stretch()),
        ui.obj("Hint", ui.rect((40, 60), (700, 40), (0, 0), pivot=(0, 0)),
               ui.text("Tap a pack to buy it.", 20, ui.GREY, "middleLeft")),
        ui.button("FreeCash", "FREE CASH", (-40, 40), (320, 80), (1, 0), (1, 0), primary=True, font=30,
                  on_click=[script_call("openFreeCash")]),
        free_cash_panel(ui),
        cash_received(ui),
    ], back="./BackButton", on_hide=[script_call("closeFreeCash")])


def child(o, name):
    return next(c for c in o["children"] if c["name"] == name)


def component(o, kind):
    return next(c for c in o["components"] if c["type"] == kind)


def add_store(scene, ui):
    canvas = next(o for o in scene["objects"] if o["name"] == "Canvas")
    menu = child(canvas, "Menu")
    # Screens come before the dimming layer and the popup, which draw over them.
    menu["children"].insert(menu["children"].index(child(menu, "Dim")), store_screen(ui))
    component(menu, "UIManager")["fields"].update({"Cashpopup": f"{STORE}/CashReceived",
                                                    "cashstore": f"{STORE}/FreeCashPanel"})
    child(menu, "MainMenu")["children"].append(
        ui.button("Store", "STORE", (492, -290), (170, 100), (0, 1), (0, 1), font=30,
                  on_click=[ui.call(ui.MENU, "UIManager", "GoToStore")]))
    # Tapping a balance opens the store on the tab that sells it.
    bar = child(canvas, "TopBar")
    for name, tab in (("Cash", 0), ("Gold", 1)):
        component(child(bar, name), "Button").setdefault("fields", {})["onClick"] = [
            ui.call(ui.MENU, "UIManager", "GoToStore"), ui.call(STORE, "UIStore", "GotoCategory", tab)]

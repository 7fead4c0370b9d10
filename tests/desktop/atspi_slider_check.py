"""Reads the probe's slider through AT-SPI: its shown value ("2:00") must reach a screen
reader as text, also after the value changes. Exit 0 when it does, 1 when not."""
import sys
import time

import pyatspi


def find(acc, pred, depth=0):
    if acc is None or depth > 12:
        return None
    if pred(acc):
        return acc
    for i in range(acc.childCount):
        found = find(acc.getChildAtIndex(i), pred, depth + 1)
        if found is not None:
            return found
    return None


def value_texts(slider):
    """Every place AT-SPI gives the slider's value as words."""
    texts = {"description": slider.description}
    attrs = dict(a.split(":", 1) for a in slider.getAttributes() if ":" in a)
    if "valuetext" in attrs:
        texts["valuetext attribute"] = attrs["valuetext"]
    try:
        from gi.repository import Atspi
        texts["Value.Text"] = Atspi.Value.get_text(slider) or ""
    except Exception:  # older AT-SPI: no Value.Text
        pass
    return texts


def wait_for(what, get, seconds=15):
    end = time.time() + seconds
    while time.time() < end:
        found = get()
        if found is not None:
            return found
        time.sleep(0.2)
    print(f"not found through AT-SPI: {what}")
    sys.exit(1)


desktop = pyatspi.Registry.getDesktop(0)
app = wait_for("the probe's application",
               lambda: find(desktop, lambda a: a.getRole() == pyatspi.ROLE_APPLICATION
                            and "slider_probe" in (a.name or ""), 1))
slider = wait_for("the slider", lambda: find(app, lambda a: a.getRole() == pyatspi.ROLE_SLIDER))
print("slider:", slider.name, "value", slider.queryValue().currentValue, value_texts(slider))
if slider.name != "Time Step":
    print("wrong name")
    sys.exit(1)
failed = False
for expected, value in (("2:00", None), ("7:00", 7)):
    if value is not None:
        slider.queryValue().currentValue = value
    def shown():
        texts = value_texts(slider)
        return texts if texts["description"].split(".")[0] == expected else None
    texts = wait_for(f"{expected!r} as the slider's description", shown, 10)
    print(f"value {slider.queryValue().currentValue}: {texts}")
sys.exit(0)

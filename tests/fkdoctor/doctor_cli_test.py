"""fkdoctor over generated game folders: the expected findings and exit codes.
    doctor_cli_test.py TOOL WORKDIR [RUNNER]   (RUNNER: e.g. wine for the Windows build)"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_game as g  # noqa: E402

tool, work = sys.argv[1], sys.argv[2]
runner = sys.argv[3:]
failures = []

MISSION = """[ZONES]
COUNT=3
Z0=1,3,100,200,50,150
Z1=7,20,0,0,10,10
Z2=0,0,0,0,4.9,100
DANGER_DMG=3
DANGER_FAIL=2
HD_TX=1.5
HD_TA=abc
HS_IMG=missing.png
HX_IMG2=pic.png
[FIXCAM]
PRESET=9
VEH_CAMM=1
[OBJ_300]
ZONES_ON=1
"""


def run(folder, *args):
    """Runs the tool from `work` with paths relative to it (Wine maps them the same way)."""
    done = subprocess.run(runner + [tool, folder] + list(args), cwd=work, capture_output=True, timeout=600)
    lines = [l.rstrip("\r") for l in done.stdout.decode("latin-1").split("\n") if l.strip()]
    return done.returncode, lines


def check(name, folder, args, code, expected, absent=()):
    rc, lines = run(folder, *args)
    problems = []
    if rc != code:
        problems.append("exit %d, expected %d" % (rc, code))
    for want in expected:
        if not any(line == want or (want.endswith("...") and line.startswith(want[:-3])) for line in lines):
            problems.append("missing line: " + want)
    for unwanted in absent:
        if any(line.startswith(unwanted) for line in lines):
            problems.append("unexpected line: " + unwanted)
    bad = [l for l in lines if not l.startswith(("ok: ", "warn: ", "error: ", "fkdoctor: "))]
    if bad:
        problems.append("lines without ok/warn/error: %r" % bad)
    if lines and not lines[-1].startswith("fkdoctor: "):
        problems.append("no summary line last")
    if problems:
        failures.append(name + ":\n  " + "\n  ".join(problems) + "\n  output:\n    " + "\n    ".join(lines))


def fresh(name):
    root = os.path.join(work, name)
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root)
    return root


# A healthy US folder with a mission that has out-of-range values and a typo, and a sprint.txt
# with a skipped line and a tab.
root = fresh("us")
g.write(root, "gta_sa.exe", g.game_exe(g.US_EXE))
g.write(root, "dinput8.dll", g.LOADER)
g.write(root, "fieldkit.asi", g.PLUGIN)
g.write(root, "patchscript.asi", g.PLUGIN)
g.write(root, "modloader/KIRO(Stable)/Main/ZonesImg/pic.png", g.png(20, 10))
g.write(root, "modloader/KIRO(Stable)/Main/ZonesImg/photo.jpg", g.jpeg(64, 32))
g.write(root, "modloader/KIRO(Stable)/Main/Picture/zonetexture.png", g.png(1024, 300))
g.write(root, "sprint.txt", "# patches\r\n0x00401000 P 200\r\n0x00401000\t0x90\r\n0x00401000 0x90\r\n")
g.write(root, "mission.ini", MISSION)
check("US folder", "us", ["us/mission.ini"], 0, [
    "ok: game executable gta_sa.exe: 1.0 US",
    "ok: ASI loader: dinput8.dll...",
    "ok: fieldkit.asi: fieldkit.asi",
    "ok: patchscript.asi: patchscript.asi",
    "ok: modloader\\KIRO(Stable)\\Main\\ZonesImg: 2 picture(s), 0 unusable",
    "warn: modloader\\KIRO(Stable)\\Main\\Picture\\zonetexture.png: HUD editor panel picture 1024 x 300 is larger "
    "than 512 x 512: the editor loads it scaled down to 512 x 512",
    "warn: sprint.txt line 2: skipped: SIZE \"200\" is -56 as a signed byte: nothing to write (NOP fill)",
    "warn: sprint.txt line 3: tab in the line: patchscript.asi cuts fields only at blanks and lines only at LF, "
    "so the tab stays inside a field (ADDRESS \"0x00401000<tab>0x90\", VALUE \"\")",
    "ok: sprint.txt: 2 line(s) write, 1 skipped",
    "warn: mission.ini [ZONES] DANGER_DMG=3: out of range, the plug-in uses 5",
    "warn: mission.ini [ZONES] HD_TX=1.5: out of range, the plug-in uses 0.98",
    "warn: mission.ini [ZONES] HD_TA=abc: not a number, read as 0; the plug-in uses 20",
    "warn: mission.ini [ZONES] HS_IMG=missing.png: no such picture in ZonesImg or ZonesImg\\Bars, the layer "
    "stays empty",
    "warn: mission.ini [ZONES] HX_IMG2: unknown key, the plug-in never reads it - did you mean HD_IMG2?",
    "warn: mission.ini [ZONES] Z1=7,20,0,0,10,10: out of range, the plug-in loads 2,11,0.0,0.0,10.0,10.0",
    "warn: mission.ini [ZONES] Z2=0,0,0,0,4.9,100: narrower than 5 units (after clamping to -3000 to 3000), "
    "the zone is dropped",
    "ok: mission.ini: 2 zone(s) load",
    "warn: mission.ini [FIXCAM] PRESET=9: out of range, the plug-in uses 4",
    "warn: mission.ini [FIXCAM] VEH_CAMM: unknown key, the plug-in never reads it - did you mean VEH_CAM?",
    "warn: mission.ini [OBJ_300]: never read: objective sections go up to OBJ_250",
    "fkdoctor: 7 ok, 13 warning(s), 0 error(s)",
], absent=["error: ", "warn: mission.ini [ZONES] DANGER_FAIL", "warn: mission.ini [ZONES] Z0"])

# European executable, no loader: only pointerinput works, and nothing is loaded at all.
root = fresh("eu")
g.write(root, "gta_sa.exe", g.game_exe(g.EUROPEAN_EXE))
g.write(root, "pointerinput.asi", g.PLUGIN)
g.write(root, "fieldkit.asi", g.PLUGIN)
small = g.png(4, 4)
for i in range(129):
    g.write(root, "modloader/KIRO(Stable)/Main/Custom Sprays/tag%03d.png" % i, small)
g.write(root, "modloader/KIRO(Stable)/Main/Custom Sprays/photo.jpg", g.jpeg(8, 8))
check("European folder without loader", "eu", [], 1, [
    "warn: modloader\\KIRO(Stable)\\Main\\Custom Sprays: 129 pictures, only 128 are listed (the rest is not)",
    "warn: modloader\\KIRO(Stable)\\Main\\Custom Sprays\\photo.jpg: spray pictures are read only as .png files, "
    "this one is not listed",
    "warn: game executable gta_sa.exe: 1.0 European (only pointerinput.asi works)",
    "error: no ASI loader beside the game executable (dinput8.dll or another DLL that loads .asi files): no "
    "plug-in is loaded",
    "warn: fieldkit.asi: made for 1.0 US, the game here is 1.0 European",
    "ok: pointerinput.asi: pointerinput.asi",
], absent=["warn: pointerinput.asi: made for"])

# Duplicates, both widescreen plug-ins, a 64-bit file of the suite, a broken picture, a mission
# INI without [ZONES].
root = fresh("dupes")
g.write(root, "gta_sa.exe", g.game_exe(g.US_EXE))
g.write(root, "vorbisHooked.dll", g.PLUGIN)
g.write(root, "dinput8.dll", g.PLUGIN)
g.write(root, "winmm.dll", g.LOADER)
g.write(root, "fieldkit.asi", g.PLUGIN)
g.write(root, "modloader/mykit/FieldKit.asi", g.PLUGIN)
g.write(root, "wideview.asi", g.PLUGIN)
g.write(root, "modloader/wide/aspectfix.asi", g.PLUGIN)
g.write(root, "skyshade.asi", g.plugin_64bit("2.1.0"))
g.write(root, "modloader/KIRO(Stable)/Main/ZonesImg/broken.png", g.png(20, 10)[:40])
g.write(root, "modloader/KIRO(Stable)/Main/ZonesImg/Bars/huge.png", g.png(5000, 2))
g.write(root, "fixcam.ini", "[ZONE]\nCOUNT=1\n[FIXCAM]\nPRESET=2\n")
check("duplicates and broken pictures", "dupes", ["dupes/fixcam.ini", "dupes/none.ini"], 1, [
    "warn: dinput8.dll does not load .asi files (no mention of them): not an ASI loader",
    "ok: ASI loader: winmm.dll...",
    "error: fieldkit.asi is present 2 times (fieldkit.asi, modloader\\mykit\\FieldKit.asi): the game loads every "
    "copy and they patch the same places; keep one",
    "error: wideview.asi and aspectfix.asi are both present: they change the same places of the game; keep one",
    "ok: aspectfix.asi: modloader\\wide\\aspectfix.asi",
    "warn: skyshade.asi: built for another version of the game (machine 0x8664), the 32-bit 1.0 game cannot "
    "load it (VERSION 2.1.0)",
    "error: modloader\\KIRO(Stable)\\Main\\ZonesImg\\broken.png: not a readable PNG (cut short (no IEND chunk)), "
    "the plug-in shows nothing for it",
    "error: modloader\\KIRO(Stable)\\Main\\ZonesImg\\Bars\\huge.png: 5000 x 2, outside 2 to 4096 per side: the "
    "plug-in does not load it",
    "warn: fixcam.ini: no [ZONES] section: no zones load, and the effect settings and the zone HUD keep their "
    "defaults (line 1: [ZONE] - did you mean [ZONES]?)",
    "error: dupes/none.ini: cannot be read (the plug-in then loads nothing from it)",
], absent=["warn: fixcam.ini [FIXCAM]"])

# Executables the plug-ins refuse: packed (the words are not in the file) and another build.
for name, exe, reason in [
        ("packed", g.game_exe(g.US_EXE, packed=True),
         "the file's sections do not hold 0x82457C (filled only at run time): a packed or another build of the game"),
        ("other", g.game_exe({0x82457C: 7, 0x824588: 8, 0x8245BC: 9}),
         "the words at 0x82457C, 0x824588 and 0x8245BC are 7, 8 and 9, not 38079")]:
    root = fresh(name)
    g.write(root, "gta_sa.exe", exe)
    g.write(root, "dinput8.dll", g.LOADER)
    check(name + " executable", name, [], 1, ["error: game executable gta_sa.exe: not supported: " + reason])

# A renamed executable of the right version is found; no executable at all is an error.
root = fresh("renamed")
g.write(root, "gta-sa.exe", g.game_exe({0x824588: g.VERSION_WORD}))
g.write(root, "dinput8.dll", g.LOADER)
g.write(root, "pointerinput.asi", g.PLUGIN)
check("renamed executable", "renamed", [], 0, [
    "warn: game executable gta-sa.exe: 1.0 US (only the word at 0x824588 is 38079; pointerinput.asi tests "
    "0x82457C and does not start)",
    "warn: pointerinput.asi: does not start on this executable (0x82457C and 0x8245BC do not hold 38079)"])
fresh("empty")
check("no executable", "empty", [], 1,
      ["error: no game executable: no gta_sa.exe, and no other .exe here holds the 1.0 version word"])

# Wrong arguments.
for args in ([], ["us/mission.ini"]):
    done = subprocess.run(runner + [tool] + args, cwd=work, capture_output=True, timeout=600)
    if done.returncode != 2:
        failures.append("arguments %r: exit %d, expected 2" % (args, done.returncode))

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("ok")

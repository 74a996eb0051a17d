"""Models of the demonstration catalog: every series and package class, with sizes,
dimensions and weights worked out from simple vessel geometry.

Most tank model numbers carry the nominal volume in litres (RME 800 holds 800 L = 211.3 gal);
plain steel tanks carry diameter and length in inches (24RE60); KQV numbers are plain
designations. Volumes are in US gallons to one decimal, so that their shortest decimal text
reproduces the stored number exactly.
"""
import math

GAL_PER_LITRE = 0.264172
IN3_PER_GAL = 231.0
STEEL_LB_PER_IN3 = 0.2836

STANDARD_OD = [8, 10, 12, 14, 16, 20, 24, 30, 36, 42, 48, 54, 60, 66, 72, 84, 96, 108, 120]

FIELDS = ["ModelDscrptn", "App", "Class", "TankVolume", "AcceptanceVolume", "TankOD", "OAL",
          "TankSysConn", "SysConnStd", "SysConnType", "Shell", "Bladder", "ASME", "Finish",
          "MaxTemp", "TankWkPressure", "MinSysPressure", "Precharge", "MakeUpCapacity", "PumpHp",
          "ShipWeight", "Clearance", "NSF", "IAPMO", "TankDraw", "Submittal"]


def round_up(value, step):
    return math.ceil(value / step - 1e-9) * step


def num(value):
    """A number as the catalog stores it: whole numbers as int, the rest to one decimal."""
    value = round(value, 1)
    return int(value) if value == int(value) else value


def fraction_text(inches):
    """1.25 -> 1-1/4, 0.75 -> 3/4, 2 -> 2 (sixteenths)."""
    whole = int(inches)
    sixteenths = round((inches - whole) * 16)
    if sixteenths == 0:
        return str(whole)
    g = math.gcd(sixteenths, 16)
    frac = f"{sixteenths // g}/{16 // g}"
    return frac if whole == 0 else f"{whole}-{frac}"


def conn_display(size):
    """Connection as shown to users: threaded up to 2-1/2 in, flanged from 3 in."""
    return f'{fraction_text(size)}"' if size < 3 else f'{fraction_text(size)}" Flange'


def conn_type(size, where):
    return f"{where}, Female NPT" if size < 3 else f"{where}, 150# ANSI Flange"


def inside_diameter(od):
    return od - (0.25 if od <= 16 else 0.5)


def shell_thickness(od, pressure, asme):
    """Cylinder wall by the thin-shell rule (S 20,000 psi, joint 0.85) plus 1/16 in allowance."""
    t = pressure * (od / 2.0) / (20000.0 * 0.85 - 0.6 * pressure) + 0.0625
    return max(t, 0.1875 if asme else 0.105)


def vertical_geometry(gallons, max_aspect=2.8):
    """Smallest standard diameter whose straight shell plus 2:1 heads hold the volume
    with a shell height of at most max_aspect diameters. Returns (OD, shell height)."""
    need = gallons * IN3_PER_GAL
    for od in STANDARD_OD:
        d = inside_diameter(od)
        heads = math.pi * d ** 3 / 12.0           # two 2:1 ellipsoidal heads
        straight = (need - heads) / (math.pi / 4.0 * d ** 2)
        if straight < 0.15 * d:
            straight = 0.15 * d                     # a tank always has some straight shell
        height = straight + d / 2.0
        if height <= max_aspect * od:
            return od, height
    raise ValueError(f"no diameter for {gallons} gal")


def horizontal_volume(od, length):
    """Gallons held by a horizontal tank of overall length `length` with 2:1 heads."""
    d = inside_diameter(od)
    straight = length - d / 2.0
    return (math.pi / 4.0 * d ** 2 * straight + math.pi * d ** 3 / 12.0) / IN3_PER_GAL


def steel_weight(od, length, pressure, asme):
    """Shell and heads of a vessel of outside diameter od and shell length (straight + heads)."""
    t = shell_thickness(od, pressure, asme)
    straight = max(length - od / 2.0, 0.0)
    area = math.pi * od * straight + 2 * 1.084 * od ** 2
    return area * t * STEEL_LB_PER_IN3


class Series:
    def __init__(self, code, app, **kw):
        self.code = code
        self.app = app
        self.__dict__.update(kw)


# The tank series, with the properties their models share.
SERIES = [
    Series("R", "EXP", shell="Carbon Steel", bladder="Fixed Butyl Diaphragm", asme=0,
           finish="Blue Enamel", max_temp=240, pressure=100, precharge=12, nsf="N", iapmo="N",
           acceptance=0.5, where="Bottom", submittal="R1",
           litres=[8, 12, 18, 24, 35, 50, 60, 80, 100, 140]),
    Series("RE", "EXP", shell="Carbon Steel, ASME Section VIII Div. 1",
           bladder="None (Plain Steel)", asme=1, finish="Red Oxide Primer", max_temp=300,
           pressure=125, precharge=0, nsf="N", iapmo="N", acceptance=1.0,
           where="Bottom Tapping", submittal="RE1",
           sizes=[(12, 33), (12, 45), (16, 36), (16, 48), (20, 48), (20, 60), (24, 60), (24, 72),
                  (30, 72), (30, 84), (36, 84), (36, 96), (42, 84), (42, 96)]),
    Series("RM", "EXP", shell="Carbon Steel", bladder="Replaceable Heavy Duty Butyl Bladder",
           asme=0, finish="Red Oxide Primer", max_temp=240, pressure=100, precharge=12, nsf="N",
           iapmo="N", acceptance=0.9, where="Bottom", submittal="RM1",
           litres=[35, 50, 80, 100, 140, 200, 300, 400, 500]),
    Series("RME", "EXP", shell="Carbon Steel, ASME Section VIII Div. 1",
           bladder="Replaceable Heavy Duty Butyl Bladder", asme=1, finish="Red Oxide Primer",
           max_temp=240, pressure=125, precharge=12, nsf="N", iapmo="N", acceptance=1.0,
           where="Top and Bottom", submittal="RME1", large_submittal="RME3",
           litres=[35, 50, 80, 100, 140, 200, 300, 400, 500, 600, 800, "800L", 1000, 1500, 2000,
                   3000, 5000, 8000, 10000, 15000]),
    Series("RMEB", "EXP", shell="Carbon Steel, ASME Section VIII Div. 1",
           bladder="Replaceable Heavy Duty Butyl Bladder", asme=1, finish="Red Oxide Primer",
           max_temp=240, pressure=125, precharge=12, nsf="N", iapmo="N", acceptance=1.0,
           where="Top", submittal="RMEB1",
           litres=[40, 60, 80, 100, 140, 200, 300, 400, 500, 600, 800, 1100]),
    Series("RVE", "EXP", shell="Carbon Steel, ASME Section VIII Div. 1",
           bladder="Fixed Heavy Duty Butyl Bladder", asme=1, finish="Gray Enamel", max_temp=240,
           pressure=125, precharge=12, nsf="N", iapmo="N", acceptance=0.6, where="Bottom",
           submittal="RVE1", litres=[15, 24, 35, 50, 80, 100, 140, 200, 280]),
    Series("RWE", "EXP", shell="Carbon Steel, ASME Section VIII Div. 1",
           bladder="Replaceable Heavy Duty Butyl Bladder", asme=1, finish="Red Oxide Primer",
           max_temp=240, pressure=125, precharge=12, nsf="N", iapmo="N", acceptance=1.0,
           where="Bottom", submittal="RWE1",
           litres=[85, 140, 200, 300, 400, 500, 600, 800, 1000, 1500, 2000, 3000, 5000, 8000,
                   10000, 15000]),
    Series("V", "THM", shell="Carbon Steel, Polypropylene Lined",
           bladder="Torvel-Quin\u00ae Diaphragm", asme=0, finish="White Enamel", max_temp=200,
           pressure=150, precharge=40, nsf="Y", iapmo="Y", acceptance=0.5, where="Bottom",
           submittal="V1", litres=[8, 12, 18, 24, 35, 50, 60, 80]),
    Series("VQ", "THM", shell="Carbon Steel", bladder="Replaceable Heavy Duty Butyl Bladder",
           asme=0, finish="Blue Enamel", max_temp=200, pressure=150, precharge=40, nsf="Y",
           iapmo="N", acceptance=0.9, where="Bottom", submittal="VQ1",
           litres=[35, 50, 80, 100, 140, 200, 300, 400]),
    Series("VQE", "THM", shell="Carbon Steel, ASME Section VIII Div. 1",
           bladder="Replaceable Heavy Duty Butyl Bladder", asme=1, finish="Blue Enamel",
           max_temp=240, pressure=150, precharge=40, nsf="Y", iapmo="N", acceptance=1.0,
           where="Bottom", submittal="VQE1",
           litres=[35, 60, 80, 100, 140, 200, 300, 400, 500, 600, 800, 1000, 1500, 2000]),
    Series("VVE", "THM", shell="Carbon Steel, ASME Section VIII Div. 1",
           bladder="Fixed Heavy Duty Butyl Bladder", asme=1, finish="White Enamel", max_temp=240,
           pressure=150, precharge=40, nsf="Y", iapmo="Y", acceptance=0.55, where="Bottom",
           submittal="VVE1", litres=[5, 8, 12, 18, 24, 35, 50, 60, 80, 100, 140, 210]),
    Series("KQ", "HYD", shell="Carbon Steel", bladder="Replaceable Heavy Duty Butyl Bladder",
           asme=0, finish="Blue Enamel", max_temp=200, pressure=100, precharge=38, nsf="Y",
           iapmo="N", acceptance=0.9, where="Bottom", submittal="KQ1",
           litres=[8, 18, 24, 35, 60, 80, 100, 140, 200, 300, 500, 800, 1000, 1500, 2000,
                   "2000V"]),
    Series("KQE", "HYD", shell="Carbon Steel, ASME Section VIII Div. 1",
           bladder="Replaceable Heavy Duty Butyl Bladder", asme=1, finish="Blue Enamel",
           max_temp=240, pressure=200, precharge=38, nsf="Y", iapmo="N", acceptance=1.0,
           where="Bottom", submittal="KQE1", large_submittal="KQE3",
           litres=[35, 60, 80, 100, 140, 200, 300, 400, 500, 600, 700, 800, 1000, 1500, 2000,
                   3000, 5000, 8000, 10000, 15000]),
    Series("KQV", "HYD", shell="Carbon Steel, ASME Section VIII Div. 1",
           bladder="Fixed Heavy Duty Butyl Bladder", asme=1, finish="Blue Enamel", max_temp=200,
           pressure=150, precharge=38, nsf="Y", iapmo="Y", acceptance=0.45, where="Bottom",
           submittal="KQV1",
           designations=[(400, 20), (410, 32), (420, 44), (430, 62), (440, 86), (450, 119),
                         (460, 158), (470, 211), (480, 264)]),
    Series("ZQT", "ZQT", shell="Carbon Steel, ASME Section VIII Div. 1",
           bladder="Replaceable Heavy Duty Butyl Bladder", asme=1, finish="Red Oxide Primer",
           max_temp=200, pressure=250, precharge=40, nsf="Y", iapmo="N", acceptance=1.0,
           where="Bottom", submittal="ZQT1",
           # litres, connection size in inches, clearance above the tank for bladder service
           zqt=[(35, 1, 12), (60, 1.25, 12), (100, 1.5, 18), (150, 2, 18), (200, 2, 24),
                (300, 2.5, 24), (400, 3, 30), (600, 3, 30), (800, 4, 36), (1000, 4, 36),
                (1500, 6, 42), (2000, 6, 48), (2500, 6, 48)]),
]


def connection_for(gallons, app):
    """System connection size by volume (decimal inches)."""
    steps = [(5, 0.75), (40, 1), (100, 1.25), (200, 1.5), (400, 2), (800, 2.5), (1600, 3)]
    if app == "THM":
        steps = [(10, 0.75), (40, 1), (100, 1.25), (200, 1.5), (400, 2), (800, 2.5), (1600, 3)]
    for limit, size in steps:
        if gallons <= limit:
            return size
    return 4


def drawing_for(series, gallons, horizontal):
    if series.code == "ZQT":
        return "ZQTTank"
    if horizontal:
        return "HorzTankStand"
    # Small tanks hang in the piping or stand on their own base; larger ones stand on legs.
    stand_from = {"R": 1e9, "V": 1e9, "VVE": 1e9, "RVE": 1e9, "RWE": 0, "KQV": 60}.get(
        series.code, 40)
    return "VertTankStand" if gallons > stand_from else "VertTank"


def tank_row(series, model, gallons, od, shell_len, horizontal, conn=None, clearance=""):
    stand = False
    if series.code == "RE":
        drawing = "HorzTank" if od <= 20 else "HorzTankStand"
        stand = od > 20
    else:
        drawing = drawing_for(series, gallons, horizontal)
        stand = drawing in ("VertTankStand", "HorzTankStand")
    if horizontal or series.code == "RE":
        oal = shell_len
    else:
        base = max(6.0, 0.2 * od) if stand else 2.0
        oal = round_up(shell_len + base, 0.5)
    if conn is None:
        conn = connection_for(gallons, series.app)
    weight = steel_weight(od, shell_len, series.pressure, series.asme)
    if "Bladder" in series.bladder or "Diaphragm" in series.bladder:
        weight += 1.0 + 0.05 * gallons
    if stand:
        weight *= 1.15
    weight += 2.0 + conn ** 2
    large = getattr(series, "large_submittal", None)
    litres = gallons / GAL_PER_LITRE
    submittal = large if large and litres >= 999 else series.submittal
    if series.code == "KQE" and model == "KQE 700":
        submittal = "KQE4"
    gallons = num(gallons)
    return {
        "ModelDscrptn": model, "App": series.app, "Class": series.code,
        "TankVolume": gallons, "AcceptanceVolume": num(gallons * series.acceptance),
        "TankOD": num(od), "OAL": num(oal), "TankSysConn": conn,
        "SysConnStd": conn_display(conn), "SysConnType": conn_type(conn, series.where),
        "Shell": series.shell, "Bladder": series.bladder, "ASME": series.asme,
        "Finish": series.finish, "MaxTemp": series.max_temp, "TankWkPressure": series.pressure,
        "MinSysPressure": 0, "Precharge": series.precharge, "MakeUpCapacity": 0, "PumpHp": 0,
        "ShipWeight": int(round_up(weight, 1)), "Clearance": clearance, "NSF": series.nsf,
        "IAPMO": series.iapmo, "TankDraw": drawing, "Submittal": submittal,
    }


def series_rows(series):
    rows = []
    if series.code == "RE":
        for od, length in series.sizes:
            gallons = horizontal_volume(od, length)
            rows.append(tank_row(series, f"{od}RE{length}", gallons, od, length, True,
                                 conn={12: 1, 16: 1, 20: 1.25, 24: 1.25, 30: 1.5, 36: 2,
                                       42: 2}[od]))
        return rows
    if series.code == "ZQT":
        for litres, conn, clearance in series.zqt:
            gallons = round(litres * GAL_PER_LITRE, 1)
            od, height = vertical_geometry(gallons)
            rows.append(tank_row(series, f"ZQT {litres}", gallons, od, height, False, conn,
                                 f'{clearance}"'))
        return rows
    if series.code == "KQV":
        for number, gallons in series.designations:
            od, height = vertical_geometry(gallons)
            rows.append(tank_row(series, f"KQV {number}", gallons, od, height, False))
        return rows
    for size in series.litres:
        text = str(size)
        litres = int("".join(c for c in text if c.isdigit()))
        gallons = round(litres * GAL_PER_LITRE, 1)
        model = f"{series.code} {text}"
        if text.endswith("L"):
            # Low-profile version: same volume on a wider, shorter shell.
            od, height = vertical_geometry(gallons, max_aspect=1.3)
            rows.append(tank_row(series, model, gallons, od, height, False))
        elif (series.code == "KQ" and text == "2000") or model == "KQE 700":
            # Horizontal version on saddles: the length is given for a shell of ~3 diameters.
            od = next(o for o in STANDARD_OD if horizontal_volume(o, 3.2 * o) >= gallons)
            length = next(round_up(x / 2.0, 1) * 2 for x in range(od, 20 * od)
                          if horizontal_volume(od, round_up(x / 2.0, 1) * 2) >= gallons)
            rows.append(tank_row(series, model, gallons, od, length, True))
        else:
            od, height = vertical_geometry(gallons)
            rows.append(tank_row(series, model, gallons, od, height, False))
    return rows


# Glycol make-up packages: (model, container gal, min psi, max psi, gpm, hp, width, height,
# connection inches, weight lbs). A package's TankOD is its width, OAL its height.
PACKAGES = {
    "GMP": dict(draw="GMP1", submittal="GMP1", bladder="None", precharge=0, models=[
        ("GMP 6-35", 6, 10, 35, 1.5, 0.5, 18, 30, 0.5, 78),
        ("GMP 17-35", 17, 10, 35, 2, 0.5, 22, 36, 0.5, 104),
        ("GMP 17-50", 17, 10, 50, 2, 0.75, 22, 36, 0.5, 112),
        ("GMP 30-50", 30, 10, 50, 2.5, 0.75, 26, 42, 0.75, 148),
        ("GMP 50-50", 50, 15, 50, 3, 1, 30, 48, 0.75, 196),
        ("GMP 50-70", 50, 20, 70, 3, 1.5, 30, 48, 0.75, 214)]),
    "GMPJ": dict(draw="GMP2", submittal="GMP2", bladder="None", precharge=0, models=[
        ("GMPJ 30-50", 30, 10, 50, 4, 0.75, 36, 42, 0.75, 232),
        ("GMPJ 50-50", 50, 15, 50, 4.5, 1, 40, 48, 0.75, 288),
        ("GMPJ 50-70", 50, 20, 70, 4.5, 1.5, 40, 48, 1, 305),
        ("GMPJ 100-70", 100, 20, 70, 6, 1.5, 48, 56, 1, 412)]),
    "GMPV": dict(draw="GMP3", submittal="GMP3", bladder="Fixed Butyl Diaphragm", precharge=12,
                 models=[
        ("GMPV 17-35", 17, 10, 35, 2, 0.5, 30, 36, 0.5, 138),
        ("GMPV 30-50", 30, 10, 50, 2.5, 0.75, 34, 42, 0.75, 181),
        ("GMPV 50-70", 50, 20, 70, 3, 1.5, 38, 48, 0.75, 252),
        ("GMPV 100-70", 100, 20, 70, 4, 1.5, 44, 56, 1, 344)]),
    "HMU": dict(draw="GMP4", submittal="GMP4", bladder="None", precharge=0, models=[
        ("HMU 50", 50, 10, 60, 5, 1, 32, 52, 1, 265),
        ("HMU 100", 100, 10, 60, 6.5, 1.5, 40, 60, 1, 370),
        ("HMU 150", 150, 15, 70, 8, 2, 46, 66, 1.25, 468),
        ("HMU 200", 200, 15, 70, 10, 3, 52, 72, 1.25, 574)]),
}


def package_rows():
    rows = []
    for code, pack in PACKAGES.items():
        for model, vol, pmin, pmax, gpm, hp, width, height, conn, weight in pack["models"]:
            rows.append({
                "ModelDscrptn": model, "App": "GMP", "Class": code, "TankVolume": vol,
                "AcceptanceVolume": 0, "TankOD": width, "OAL": height, "TankSysConn": conn,
                "SysConnStd": conn_display(conn), "SysConnType": "Discharge, Female NPT",
                "Shell": "Polyethylene Solution Container, Steel Frame",
                "Bladder": pack["bladder"], "ASME": 0, "Finish": "Powder Coated Frame",
                "MaxTemp": 100, "TankWkPressure": pmax, "MinSysPressure": pmin,
                "Precharge": pack["precharge"], "MakeUpCapacity": gpm, "PumpHp": hp,
                "ShipWeight": weight, "Clearance": "", "NSF": "N", "IAPMO": "N",
                "TankDraw": pack["draw"], "Submittal": pack["submittal"],
            })
    return rows


def all_models():
    rows = []
    for series in SERIES:
        rows.extend(series_rows(series))
    rows.extend(package_rows())
    check(rows)
    return rows


def check(rows):
    """The rules the program relies on; generation stops when one is broken."""
    names = [r["ModelDscrptn"] for r in rows]
    assert len(names) == len(set(n.upper() for n in names)), "model numbers must be unique"
    by_class = {}
    for r in rows:
        assert all(r[f] is not None for f in FIELDS), r
        assert r["AcceptanceVolume"] <= r["TankVolume"], r
        if r["App"] != "GMP":
            envelope = math.pi / 4 * r["TankOD"] ** 2 * r["OAL"] / IN3_PER_GAL
            assert envelope >= r["TankVolume"], r
        by_class.setdefault(r["Class"], []).append(r)
    for code, models in by_class.items():
        models = sorted(models, key=lambda r: (r["TankVolume"], r["ShipWeight"]))
        for a, b in zip(models, models[1:]):
            if b["TankVolume"] > a["TankVolume"]:
                assert b["ShipWeight"] > a["ShipWeight"], (a["ModelDscrptn"], b["ModelDscrptn"])

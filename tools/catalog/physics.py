"""Physical tables of the demonstration catalog: water expansion, shock pressure factor, pipes.

Python 3 standard library only. gen_catalog.py writes the SQL from these.
"""
import math


# --- Net expansion of water -------------------------------------------------------------

def water_density(t_celsius):
    """Density of air-free liquid water at 1 atm, kg/m3 (Kell 1975, valid 0 to 150 deg C)."""
    t = t_celsius
    num = (999.83952 + 16.945176 * t - 7.9870401e-3 * t ** 2 - 46.170461e-6 * t ** 3
           + 105.56302e-9 * t ** 4 - 280.54253e-12 * t ** 5)
    return num / (1.0 + 16.879850e-3 * t)


def f_to_c(f):
    return (f - 32.0) * 5.0 / 9.0


EXP_FILL_COLUMNS = list(range(40, 101, 5))    # fill temperature, deg F
EXP_MAX_ROWS = list(range(40, 301, 5))        # maximum temperature, deg F (Kell holds to 302 F)


def net_expansion(fill_f, max_f):
    """v(Tmax) / v(Tfill) - 1 for water, 5 decimals; 0 where Tmax is not above Tfill."""
    if max_f <= fill_f:
        return 0.0
    return round(water_density(f_to_c(fill_f)) / water_density(f_to_c(max_f)) - 1.0, 5)


# --- Shock arrestor pressure factor -------------------------------------------------------

PF_SHOCK_ROWS = list(range(100, 201, 10))     # SOPMax, psig
PF_STATIC_COLUMNS = list(range(20, 111, 10))  # static pressure step, psig
PF_SOFTNESS = 250.0


def pressure_factor_formula(shock, static):
    """The program's own factor beyond the table: (37.95 - 0.0241 d) d - 7.24 Ps - 234.1."""
    d = shock - static
    return (37.95 - 0.0241 * d) * d - 7.24 * static - 234.1


def pressure_factor(shock, static):
    """The formula, carried smoothly and positively towards zero where it turns small or negative.

    P = s * ln(1 + exp(F / s)) with s = 250: equal to F wherever F is well above s
    (within 0.1 % from F = 1300 on), always positive, and rising and falling with F.
    """
    f = pressure_factor_formula(shock, static)
    if f > 40 * PF_SOFTNESS:
        return round(f, 1)
    return round(PF_SOFTNESS * math.log1p(math.exp(f / PF_SOFTNESS)), 1)


# --- Pipe sizes ---------------------------------------------------------------------------

# Nominal size, DN, and inside diameter in inches.
# Steel: ASME B36.10M, schedule 40 and 80 (outside diameter less two nominal walls).
STEEL_SCH40 = [
    ("1/2", 15, 0.622), ("3/4", 20, 0.824), ("1", 25, 1.049), ("1-1/4", 32, 1.380),
    ("1-1/2", 40, 1.610), ("2", 50, 2.067), ("2-1/2", 65, 2.469), ("3", 80, 3.068),
    ("3-1/2", 90, 3.548), ("4", 100, 4.026), ("5", 125, 5.047), ("6", 150, 6.065),
    ("8", 200, 7.981), ("10", 250, 10.020), ("12", 300, 11.938), ("14", 350, 13.124),
    ("16", 400, 15.000),
]
STEEL_SCH80 = [
    ("1/2", 15, 0.546), ("3/4", 20, 0.742), ("1", 25, 0.957), ("1-1/4", 32, 1.278),
    ("1-1/2", 40, 1.500), ("2", 50, 1.939), ("2-1/2", 65, 2.323), ("3", 80, 2.900),
    ("3-1/2", 90, 3.364), ("4", 100, 3.826), ("5", 125, 4.813), ("6", 150, 5.761),
    ("8", 200, 7.625), ("10", 250, 9.562), ("12", 300, 11.374), ("14", 350, 12.500),
    ("16", 400, 14.314),
]
# Copper tube: ASTM B88 type L (outside diameter = nominal + 1/8 in, less two walls).
COPPER_L = [
    ("1/2", 15, 0.545), ("3/4", 20, 0.785), ("1", 25, 1.025), ("1-1/4", 32, 1.265),
    ("1-1/2", 40, 1.505), ("2", 50, 1.985), ("2-1/2", 65, 2.465), ("3", 80, 2.945),
    ("3-1/2", 90, 3.425), ("4", 100, 3.905), ("5", 125, 4.875), ("6", 150, 5.845),
]


def trans_area(inside_diameter):
    """Cubic inches of water per foot of pipe: 12 x the inside cross-section (x 0.0043 = gal/ft)."""
    return round(12.0 * math.pi / 4.0 * inside_diameter ** 2, 2)


def pipe_rows():
    """(PipeIndex, MetricIndex, Schedule, ID, TransArea), steel 40, steel 80, copper L."""
    rows = []
    for table, schedule, imperial, metric in (
            (STEEL_SCH40, "40", 'Sch 40', "Sch 40"),
            (STEEL_SCH80, "80", 'Sch 80', "Sch 80"),
            (COPPER_L, "Cu", 'Type L', "Type L")):
        for nominal, dn, inside in table:
            rows.append((f'{nominal}" {imperial}', f"DN{dn} {metric}", schedule, inside,
                         trans_area(inside)))
    return rows

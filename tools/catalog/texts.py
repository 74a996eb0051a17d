"""Typical specification texts, sheet choice and descriptions of every submittal code.

Placeholders (filled by the program): @TankGal@ @Qty@ @TankOD@ @TankOAL@ @SysConn@ @ModelNo@
@WkPressure@ @Precharge@ @Rep@ @MakeUpCapacity@ @Hp@. The ten pieces are joined without
separators, so every piece but the last ends in a blank. Glycol package sheets break the text
into paragraphs after pieces 1, 3, 7 and 9.
"""

ASME_SENTENCE = ("Each tank shall be designed, constructed, tested and stamped in accordance with "
                 "Section VIII, Division 1 of the ASME Boiler and Pressure Vessel Code for a "
                 "maximum working pressure of @WkPressure@ psig. ")
NON_ASME_SENTENCE = ("Each tank shall be of welded carbon steel construction, factory tested to one "
                     "and one half times its maximum working pressure of @WkPressure@ psig. ")
SIZE_SENTENCE = ("Tank volume (US gallons): @TankGal@. Each tank shall be @TankOD@ inches in "
                 "diameter and @TankOAL@ inches in overall height. ")
SIZE_HORIZONTAL = ("Tank volume (US gallons): @TankGal@. Each tank shall be @TankOD@ inches in "
                   "diameter and @TankOAL@ inches in overall length. ")
SIZE_KQ = ("Tank volume (US gallons): @TankGal@. Each tank shall be @TankOD@ inches in diameter "
           "and @TankOAL@ inches in overall height (overall length for the horizontal model). ")
LAST_LINE = "Tank(s) shall be as manufactured by Tolmere Company and supplied through @Rep@."


def tank_spec(product, service, asme, acceptance, connection, bladder, precharge, support,
              finish, listing="", size=SIZE_SENTENCE):
    """The ten pieces of a tank specification."""
    return [
        f"Furnish and install @Qty@ Tolmere Company Model @ModelNo@ {product} for the {service}. ",
        ASME_SENTENCE if asme else NON_ASME_SENTENCE,
        size,
        acceptance,
        f"System connection: @SysConn@, {connection}. ",
        bladder,
        precharge,
        support,
        finish,
        listing,
    ]


HYDRONIC = "closed hydronic heating and chilled water system"
POTABLE = "domestic hot water system, to absorb the thermal expansion of the heated water"
PUMPED = "pumped water supply system, to store water under pressure between pump cycles"
PRECHARGE_HYDRONIC = ("Each tank shall be factory precharged to @Precharge@ psig; the precharge "
                      "shall be adjusted in the field to the minimum operating pressure at the "
                      "tank connection. ")
PRECHARGE_THERMAL = ("Each tank shall be factory precharged to @Precharge@ psig and field adjusted "
                     "to the incoming water supply pressure. ")
PRECHARGE_HYDRO = ("Each tank shall be factory precharged to @Precharge@ psig and field adjusted to "
                   "2 psig below the pump cut-in pressure. ")
REPLACEABLE = ("A heavy duty butyl bladder shall hold the system water away from the steel shell; "
               "the bladder shall be removable and replaceable without removing the tank from "
               "its piping. ")
FIXED = ("A heavy duty butyl bladder, permanently fixed in the shell, shall hold the system "
         "water away from the steel shell and the air charge. ")
POTABLE_BLADDER = ("A heavy duty butyl bladder of materials suited to potable water shall hold the "
                   "water away from the steel shell; the bladder shall be removable and "
                   "replaceable. ")
NSF = "The tank shall be listed to NSF/ANSI 61 for use with drinking water. "
NSF_IAPMO = ("The tank shall be listed to NSF/ANSI 61 for use with drinking water and listed by "
             "IAPMO. ")
FULL = "The tank shall be of full acceptance design. "
LEGS = ("Each tank shall stand on welded steel legs and have lifting lugs and a standard tire "
        "valve air charging connection. ")
BASE_OR_LEGS = ("Tanks up to 40 gallons shall stand on a welded steel ring base, larger tanks on "
                "welded steel legs; each tank shall have a lifting ring and a standard tire valve "
                "air charging connection. ")
HANGING = ("The tank shall be supported by its system connection or by a field furnished strap "
           "and shall have a standard tire valve air charging connection. ")


# Code: (report, pieces, last line, description 1..3)
SPECS = {
    "R1": ("rptSubmittal1", tank_spec(
        "fixed diaphragm expansion tank(s)", HYDRONIC, False,
        "Acceptance shall be limited by the fixed diaphragm to about one half of the tank volume. ",
        "at the bottom of the tank",
        "A butyl diaphragm, fixed in the shell, shall separate the system water from the air charge. ",
        PRECHARGE_HYDRONIC, HANGING, "The exterior shall be finished in blue enamel."),
        LAST_LINE,
        ("Tolmere R series tanks are compact, non-ASME diaphragm expansion tanks for small "
         "residential and light commercial hydronic systems. ",
         "The fixed butyl diaphragm keeps the air charge from being absorbed by the system water. ",
         "Installed in the piping at the suction side of the circulating pump.")),
    "RM1": ("rptSubmittal1", tank_spec(
        "replaceable bladder expansion tank(s)", HYDRONIC, False,
        "Acceptance shall be nine tenths of the tank volume. ", "at the bottom of the tank",
        REPLACEABLE, PRECHARGE_HYDRONIC,
        "Tanks of 50 gallons and above shall stand on welded steel legs; smaller tanks shall be "
        "supported by the system piping. ",
        "The exterior shall be finished with a red oxide primer."),
        LAST_LINE,
        ("Tolmere RM series tanks are non-ASME expansion tanks with a replaceable heavy duty "
         "butyl bladder for residential and light commercial hydronic systems. ",
         "The bladder can be changed in the field without cutting the tank out of the piping. ",
         "Working pressure 100 psig, operating temperature to 240\u00b0F.")),
    "RE1": ("rptSubmittal2", [
        "Furnish and install @Qty@ Tolmere Company Model @ModelNo@ plain steel compression "
        "tank(s) for the closed hydronic heating and chilled water system. ",
        ASME_SENTENCE,
        "Tank volume (US gallons): @TankGal@. Each tank shall be @TankOD@ inches in diameter and "
        "@TankOAL@ inches in overall length, with 2:1 elliptical heads. ",
        "The tank shall hold the system water and its air cushion in direct contact; the tank "
        "shall be sized for the compression of the air cushion between fill and maximum "
        "operating pressure. ",
        "System connection: @SysConn@, bottom tapping for the tank fitting. ",
        "Each tank shall have a gauge glass tapping at each end and a drain tapping. ",
        "An air control fitting with a drain tube shall be furnished with each tank to keep the "
        "air cushion in the tank. ",
        "Tanks of 24 inches diameter and above shall stand on welded steel saddles; smaller tanks "
        "shall hang from the structure on field furnished straps. ",
        "The exterior shall be finished with a red oxide primer. ",
        ""], LAST_LINE,
        ("Tolmere RE series tanks are ASME rated plain steel compression tanks for closed "
         "hydronic systems. ",
         "The air cushion is in direct contact with the system water; the tank fitting keeps it "
         "in the tank. ",
         "Horizontal design, model number gives the diameter and the length in inches.")),
    "RME1": ("rptSubmittal1", tank_spec(
        "pre-pressurized bladder type expansion tank(s)", HYDRONIC, True, FULL,
        "at the top and at the bottom of the tank", REPLACEABLE, PRECHARGE_HYDRONIC, BASE_OR_LEGS,
        "The exterior shall be finished with a red oxide primer."),
        LAST_LINE,
        ("Tolmere RME series tanks are pre-pressurized, ASME rated expansion tanks for closed "
         "hydronic heating and chilled water systems. ",
         "A heavy duty butyl bladder, replaceable in the field, keeps the system water away from "
         "the steel shell and the air charge. ",
         "Full acceptance design with top and bottom system connections.")),
    "RME3": ("rptSubmittal1", tank_spec(
        "pre-pressurized bladder type expansion tank(s)", HYDRONIC, True, FULL,
        "at the top and at the bottom of the tank; connections of 3 inches and above shall be "
        "150# ANSI flanges", REPLACEABLE + "A manway shall give access for bladder service. ",
        PRECHARGE_HYDRONIC, LEGS, "The exterior shall be finished with a red oxide primer."),
        LAST_LINE,
        ("Tolmere RME series large capacity tanks are pre-pressurized, ASME rated expansion tanks "
         "for campus and high-rise hydronic systems. ",
         "The heavy duty butyl bladder is replaceable through a manway. ",
         "Full acceptance design on welded steel legs, with lifting lugs.")),
    "RMEB1": ("rptSubmittal1", tank_spec(
        "pre-pressurized bladder type expansion tank(s)", HYDRONIC, True, FULL,
        "at the top of the tank", REPLACEABLE, PRECHARGE_HYDRONIC, BASE_OR_LEGS,
        "The exterior shall be finished with a red oxide primer."),
        LAST_LINE,
        ("Tolmere RMEB series tanks are ASME rated expansion tanks whose replaceable bladder "
         "hangs from the top system connection. ",
         "Piping from above leaves the floor around the tank clear. ",
         "Full acceptance design with a heavy duty butyl bladder.")),
    "RVE1": ("rptSubmittal1", tank_spec(
        "pre-pressurized fixed bladder expansion tank(s)", HYDRONIC, True,
        "Acceptance shall be six tenths of the tank volume. ", "at the bottom of the tank", FIXED,
        PRECHARGE_HYDRONIC, HANGING, "The exterior shall be finished in gray enamel."),
        LAST_LINE,
        ("Tolmere RVE series tanks are ASME rated expansion tanks with a fixed heavy duty butyl "
         "bladder. ",
         "An economical choice where an ASME stamp is required and bladder service is not. ",
         "Vertical design for hanging in the piping or standing on the floor.")),
    "RWE1": ("rptSubmittal1", tank_spec(
        "pre-pressurized bladder type expansion tank(s)", HYDRONIC, True, FULL,
        "at the bottom of the tank; connections of 3 inches and above shall be 150# ANSI flanges",
        REPLACEABLE, PRECHARGE_HYDRONIC, LEGS,
        "The exterior shall be finished with a red oxide primer."),
        LAST_LINE,
        ("Tolmere RWE series tanks are ASME rated expansion tanks with a replaceable heavy duty "
         "butyl bladder and one bottom system connection. ",
         "The bladder is serviced through the bottom flange. ",
         "Full acceptance design on welded steel legs.")),
    "V1": ("rptSubmittal1", tank_spec(
        "thermal expansion tank(s)", POTABLE, False,
        "Acceptance shall be limited by the diaphragm to about one half of the tank volume. ",
        "at the bottom of the tank",
        "A Torvel-Quin\u00ae diaphragm shall separate the water from the air charge; the shell "
        "shall be lined with polypropylene so that no water touches steel. ",
        PRECHARGE_THERMAL, HANGING, "The exterior shall be finished in white enamel. ",
        NSF_IAPMO),
        LAST_LINE,
        ("Tolmere V series tanks absorb the thermal expansion of water heated in closed domestic "
         "water systems. ",
         "The Torvel-Quin\u00ae diaphragm and the lined shell keep the water off steel. ",
         "Installed on the cold water supply of the water heater.")),
    "VQ1": ("rptSubmittal1", tank_spec(
        "replaceable bladder thermal expansion tank(s)", POTABLE, False,
        "Acceptance shall be nine tenths of the tank volume. ", "at the bottom of the tank",
        POTABLE_BLADDER, PRECHARGE_THERMAL,
        "Tanks of 50 gallons and above shall stand on welded steel legs. ",
        "The exterior shall be finished in blue enamel. ", NSF),
        LAST_LINE,
        ("Tolmere VQ series tanks are non-ASME thermal expansion tanks with a replaceable "
         "bladder for domestic water heating systems. ",
         "The bladder keeps the water away from the steel shell. ",
         "Working pressure 150 psig, operating temperature to 200\u00b0F.")),
    "VQE1": ("rptSubmittal1", tank_spec(
        "ASME thermal expansion tank(s)", POTABLE, True, FULL, "at the bottom of the tank",
        POTABLE_BLADDER, PRECHARGE_THERMAL, BASE_OR_LEGS,
        "The exterior shall be finished in blue enamel. ",
        NSF),
        LAST_LINE,
        ("Tolmere VQE series tanks are ASME rated thermal expansion tanks for large domestic hot "
         "water systems. ",
         "A replaceable heavy duty butyl bladder keeps the water away from the steel shell. ",
         "Full acceptance design with a bottom system connection.")),
    "VVE1": ("rptSubmittal1", tank_spec(
        "ASME thermal expansion tank(s)", POTABLE, True,
        "Acceptance shall be limited by the fixed bladder to about one half of the tank volume. ",
        "at the bottom of the tank", FIXED, PRECHARGE_THERMAL, HANGING,
        "The exterior shall be finished in white enamel. ", NSF_IAPMO),
        LAST_LINE,
        ("Tolmere VVE series tanks are ASME rated thermal expansion tanks with a fixed bladder "
         "for commercial water heaters. ",
         "No water touches the steel shell. ",
         "Compact vertical design for mounting on the cold water supply.")),
    "KQ1": ("rptSubmittal1", tank_spec(
        "pre-pressurized hydropneumatic tank(s)", PUMPED, False,
        "The drawdown between pump cut-in and cut-out pressures shall be held in the bladder. ",
        "at the bottom of the tank", POTABLE_BLADDER, PRECHARGE_HYDRO,
        "Tanks of 50 gallons and above shall stand on welded steel legs; the horizontal KQ 2000 "
        "shall rest on two welded steel saddles. ",
        "The exterior shall be finished in blue enamel. ", NSF, SIZE_KQ),
        LAST_LINE,
        ("Tolmere KQ series tanks are non-ASME hydropneumatic tanks for well and booster pump "
         "systems. ",
         "The replaceable bladder stores the drawdown and limits the number of pump starts. ",
         "Vertical models; the KQ 2000 is also built horizontal.")),
    "KQE1": ("rptSubmittal1", tank_spec(
        "pre-pressurized hydropneumatic tank(s)", PUMPED, True,
        "The drawdown between pump cut-in and cut-out pressures shall be held in the bladder. ",
        "at the bottom of the tank", POTABLE_BLADDER, PRECHARGE_HYDRO, BASE_OR_LEGS,
        "The exterior shall be finished in blue enamel. ", NSF),
        LAST_LINE,
        ("Tolmere KQE series tanks are high working pressure, ASME rated hydropneumatic tanks for "
         "booster pump systems. ",
         "A replaceable heavy duty butyl bladder keeps the water away from the steel shell. ",
         "Vertical design, working pressure 200 psig.")),
    "KQE3": ("rptSubmittal1", tank_spec(
        "pre-pressurized hydropneumatic tank(s)", PUMPED, True,
        "The drawdown between pump cut-in and cut-out pressures shall be held in the bladder. ",
        "at the bottom of the tank; connections of 3 inches and above shall be 150# ANSI flanges",
        POTABLE_BLADDER + "A manway shall give access for bladder service. ", PRECHARGE_HYDRO,
        LEGS, "The exterior shall be finished in blue enamel. ", NSF),
        LAST_LINE,
        ("Tolmere KQE series large capacity tanks are ASME rated hydropneumatic tanks for "
         "municipal and high-rise booster systems. ",
         "The bladder is replaceable through a manway. ",
         "Working pressure 200 psig, on welded steel legs.")),
    "KQE4": ("rptSubmittal1", tank_spec(
        "horizontal pre-pressurized hydropneumatic tank(s)", PUMPED, True,
        "The drawdown between pump cut-in and cut-out pressures shall be held in the bladder. ",
        "at the bottom of the tank", POTABLE_BLADDER, PRECHARGE_HYDRO,
        "Each tank shall rest on two welded steel saddles. ",
        "The exterior shall be finished in blue enamel. ", NSF, SIZE_HORIZONTAL),
        LAST_LINE,
        ("The Tolmere KQE 700 is a horizontal ASME rated hydropneumatic tank for pump rooms "
         "with little headroom. ",
         "A replaceable heavy duty butyl bladder keeps the water away from the steel shell. ",
         "Working pressure 200 psig, on two steel saddles.")),
    "KQV1": ("rptSubmittal1", tank_spec(
        "fixed bladder hydropneumatic tank(s)", PUMPED, True,
        "The drawdown shall be held in the fixed bladder, which accepts just under one half of "
        "the tank volume. ", "at the bottom of the tank", FIXED, PRECHARGE_HYDRO,
        "Tanks above 50 gallons shall stand on welded steel legs. ",
        "The exterior shall be finished in blue enamel. ", NSF_IAPMO),
        LAST_LINE,
        ("Tolmere KQV series tanks are ASME rated hydropneumatic tanks with a fixed heavy duty "
         "butyl bladder. ",
         "No water touches the steel shell. ",
         "Nine sizes, KQV 400 thru KQV 480.")),
    "ZQT1": ("rptSubmittal4", [
        "Furnish and install @Qty@ Tolmere Company Model @ModelNo@ shock arrestor tank(s) to "
        "absorb the pressure surge of the water column when a pump stops or a valve closes "
        "quickly. ",
        ASME_SENTENCE,
        SIZE_SENTENCE,
        "The tank shall be sized for the kinetic energy of the water column and the allowed "
        "shock pressure. ",
        "System connection: @SysConn@, at the bottom of the tank; connections of 3 inches and "
        "above shall be 150# ANSI flanges. ",
        POTABLE_BLADDER,
        "Each tank shall be factory precharged to @Precharge@ psig and field adjusted to 90 "
        "percent of the flow pressure at the tank. ",
        "The clearance stated on the submittal shall be left free above the tank for bladder "
        "service. ",
        "The exterior shall be finished with a red oxide primer. ",
        NSF], LAST_LINE,
        ("Tolmere ZQT series shock arrestor tanks protect pumped piping systems against water "
         "hammer. ",
         "The pre-pressurized air charge absorbs the energy of the moving water column. ",
         "ASME rated for 250 psig, with a replaceable butyl bladder.")),
}


def package_spec(kind, controls, extra):
    """Five paragraphs: pieces 1 | 2 3 | 4 5 6 7 | 8 9 | 10."""
    return [
        f"Furnish and install @Qty@ Tolmere Company Model @ModelNo@ {kind} to keep the closed "
        "glycol system filled and pressurized. ",
        "The package shall deliver @MakeUpCapacity@ gpm of make-up solution at @WkPressure@ psig ",
        "with a @Hp@ hp pump, and shall hold the solution in a container of @TankGal@ US gallons. ",
        "The package shall be @TankOD@ inches wide and @TankOAL@ inches high. ",
        controls,
        "A pressure regulating valve shall be field adjustable over the pressure range of the "
        "package. ",
        "A low level switch shall stop the pump and close an alarm contact when the container is "
        "empty. ",
        "Suction strainer, check valve, isolation valves and discharge pressure gauge shall be "
        "furnished, piped and mounted. ",
        extra + " ",
        "The package shall be factory assembled and tested and furnished with installation and "
        "operating instructions.",
    ]


GLYCOL_LAST = "Package(s) shall be as manufactured by Tolmere Company and supplied through @Rep@."

SPECS.update({
    "GMP1": ("rptSubmittal3", package_spec(
        "glycol make-up package(s)",
        "The pump shall start and stop on a pressure switch at the discharge. ",
        "The solution container shall be translucent polyethylene with a graduated scale."),
        GLYCOL_LAST,
        ("The Tolmere GMP series package stores the glycol solution at atmospheric pressure and "
         "pumps it into the system as the system pressure falls. ",
         "One pump, pressure switch control and a low level alarm.",
         "GLYCOL MAKE-UP PACKAGE")),
    "GMP2": ("rptSubmittal3", package_spec(
        "duplex glycol make-up package(s)",
        "Two pumps shall alternate as lead and lag; the lag pump shall start when the lead pump "
        "cannot hold the pressure. ",
        "A control panel shall show the running pump and the alarms."),
        GLYCOL_LAST,
        ("The Tolmere GMPJ series package has two pumps that alternate as lead and lag, for "
         "systems that must not lose pressure when a pump fails. ",
         "Low level alarm and run indication at the control panel.",
         "DUPLEX GLYCOL MAKE-UP PACKAGE")),
    "GMP3": ("rptSubmittal3", package_spec(
        "glycol make-up package(s) with accumulator",
        "A pre-pressurized diaphragm accumulator, factory precharged to @Precharge@ psig, shall "
        "limit the number of pump starts. ",
        "The accumulator shall be mounted on the package frame and piped to the pump discharge."),
        GLYCOL_LAST,
        ("The Tolmere GMPV series package adds a diaphragm accumulator to the pump discharge, so "
         "that small losses of fluid are made up without starting the pump. ",
         "One pump, pressure switch control, accumulator and low level alarm.",
         "GLYCOL MAKE-UP PACKAGE WITH ACCUMULATOR")),
    "GMP4": ("rptSubmittal3", package_spec(
        "Pelandro\u00ae hydronic make-up unit(s)",
        "The unit shall be built into a steel cabinet with a lockable door and a control panel on "
        "its front. ",
        "The panel shall count the pump starts and report low level and low pressure alarms to "
        "the building automation system."),
        GLYCOL_LAST,
        ("The Tolmere Pelandro\u00ae hydronic make-up unit is a cabinet-built package for large "
         "glycol systems. ",
         "Pump, controls and solution container behind one lockable door.",
         "PELANDRO\u00ae HYDRONIC MAKE-UP UNIT")),
})

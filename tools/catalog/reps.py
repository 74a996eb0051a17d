"""Representatives of the demonstration catalog and the ZIP codes they cover.

Every firm name and street is invented; telephone and fax numbers are in the fictional
555-0100 to 555-0199 range. Each representative covers a few three-digit ZIP prefixes; the
catalog lists the codes prefix + 01 to prefix + 12 of each.
"""

# RepID, company, street, city, state, office ZIP, area code, territory prefixes
REPS = [
    ("R01", "Harbormist Hydronics, Inc.", "418 Quillon Street", "Boston", "MA", "02110", "617",
     ["018", "019", "021", "022", "024"]),
    ("R02", "Quinnell & Roath Associates", "77 Brassmere Road", "Hartford", "CT", "06103", "860",
     ["060", "061", "064", "065", "028"]),
    ("R03", "Metro Tarrow Equipment Sales", "1290 Vellacourt Avenue", "New York", "NY", "10001",
     "212", ["100", "101", "102", "103", "104", "112", "113"]),
    ("R04", "Capitol Fenwold Associates", "35 Orrin Lane", "Albany", "NY", "12205", "518",
     ["120", "121", "122", "130", "132", "146"]),
    ("R05", "Garden State Veltrane Sales", "600 Corliss Parkway", "Newark", "NJ", "07102", "973",
     ["070", "071", "073", "076", "077", "080", "085", "088"]),
    ("R06", "Delvale Mechanical Products", "2215 Tenbrook Road", "Philadelphia", "PA", "19103",
     "215", ["180", "181", "190", "191", "193", "194"]),
    ("R07", "Corwin-Hale Fluid Sales", "940 Sawmont Drive", "Pittsburgh", "PA", "15205", "412",
     ["150", "151", "152", "160", "165", "260"]),
    ("R08", "Chesavane Engineered Systems", "51 Marrow Point Road", "Baltimore", "MD", "21230",
     "410", ["200", "202", "206", "207", "210", "212", "217", "197"]),
    ("R09", "Tidewell Pump & Tank Sales", "3300 Ashmere Boulevard", "Richmond", "VA", "23230",
     "804", ["220", "221", "222", "230", "232", "234", "240"]),
    ("R10", "Piedcrest Fluid Systems", "118 Calloway Court", "Charlotte", "NC", "28203", "704",
     ["270", "272", "275", "276", "280", "282", "290", "292", "294"]),
    ("R11", "Ossabrook Sales Group", "4501 Pennick Road", "Atlanta", "GA", "30318", "404",
     ["300", "301", "303", "310", "312", "314"]),
    ("R12", "Sunvale Marrick Associates", "820 Lakeholm Drive", "Orlando", "FL", "32801", "407",
     ["320", "322", "327", "328", "335", "336", "337"]),
    ("R13", "Coralwick Engineered Products", "1650 Brisentine Way", "Miami", "FL", "33122", "305",
     ["330", "331", "333", "334", "339"]),
    ("R14", "Cumberdell Fluid Equipment", "702 Harlowe Pike", "Nashville", "TN", "37210", "615",
     ["370", "371", "372", "376", "380", "381", "400", "402"]),
    ("R15", "Ironvale Brisco Associates", "29 Cadell Avenue", "Birmingham", "AL", "35203", "205",
     ["350", "352", "356", "365", "386", "390", "392"]),
    ("R16", "Lakeshore Penwarden Co.", "1877 Mossgrove Road", "Cleveland", "OH", "44114", "216",
     ["440", "441", "442", "443", "445"]),
    ("R17", "Buckeran Hydronic Sales", "560 Tellford Street", "Columbus", "OH", "43215", "614",
     ["430", "432", "450", "452", "453"]),
    ("R18", "Wolverlin Thermal Products", "3140 Dunmarch Avenue", "Detroit", "MI", "48226",
     "313", ["480", "481", "482", "483", "488", "490", "495"]),
    ("R19", "Hoosmark Equipment Sales", "901 Kinnaird Road", "Indianapolis", "IN", "46204", "317",
     ["460", "461", "462", "463", "467", "478"]),
    ("R20", "Prairiegate Mechanical Sales", "2400 Welbourne Avenue", "Chicago", "IL", "60601",
     "312", ["600", "601", "602", "604", "606", "607", "610", "617"]),
    ("R21", "Brewerton Kessling Associates", "455 Oldmere Street", "Milwaukee", "WI", "53202",
     "414", ["530", "531", "532", "535", "537", "541"]),
    ("R22", "Northmere Fluid Products", "6120 Arvenna Drive", "Minneapolis", "MN", "55401", "612",
     ["550", "551", "553", "554", "556", "570", "580"]),
    ("R23", "Gateway Alder-Brandt Sales", "1333 Quarrell Avenue", "St. Louis", "MO", "63103",
     "314", ["500", "503", "630", "631", "633", "640", "641", "650", "660", "662", "680", "681"]),
    ("R24", "Bayoulin Equipment Co.", "88 Charteris Street", "New Orleans", "LA", "70112", "504",
     ["700", "701", "705", "708", "710", "716", "720", "722"]),
    ("R25", "Trinvale Engineered Sales", "4700 Moncrief Lane", "Dallas", "TX", "75201", "214",
     ["730", "731", "740", "741", "750", "751", "752", "760", "761", "765"]),
    ("R26", "Gulfhaven Pellam Associates", "10250 Sorrento Row", "Houston", "TX", "77002", "713",
     ["770", "772", "773", "775", "778", "779"]),
    ("R27", "Alamerra Mechanical Sales", "315 Vantassel Road", "San Antonio", "TX", "78205",
     "210", ["780", "782", "786", "787", "790", "794", "799", "880"]),
    ("R28", "Quillbeck Front Range Sales", "2050 Larkmoor Avenue", "Denver", "CO", "80202", "303",
     ["590", "591", "800", "802", "803", "805", "809", "820"]),
    ("R29", "Desert Sorrell Hydronics", "1717 Cantrow Road", "Phoenix", "AZ", "85004", "602",
     ["850", "852", "853", "856", "857", "870", "871"]),
    ("R30", "Wasatchel Fluid Systems", "640 Brinwood Street", "Salt Lake City", "UT", "84101",
     "801", ["836", "837", "840", "841", "843", "889", "890", "891", "894", "895"]),
    ("R31", "Pacific Vantrell Associates", "5900 Ellerbeck Boulevard", "Los Angeles", "CA",
     "90017", "213", ["900", "902", "906", "908", "910", "913", "917", "920", "921", "925",
                      "926", "928"]),
    ("R32", "Bayward Kinsale Sales", "260 Morrowell Street", "San Francisco", "CA", "94103",
     "415", ["936", "937", "940", "941", "943", "945", "946", "947", "950", "951", "956", "958"]),
    ("R33", "Harrowgate Sound Equipment", "1401 Fenholt Avenue", "Seattle", "WA", "98101", "206",
     ["980", "981", "983", "984", "985", "990", "992"]),
    ("R34", "Willamore Pump & Tank", "822 Dravenhill Road", "Portland", "OR", "97204", "503",
     ["970", "971", "972", "973", "974", "977"]),
    ("R35", "Leeward Maunel Sales", "95 Palowen Street", "Honolulu", "HI", "96813", "808",
     ["967", "968"]),
    ("R36", "Granite Ledge Thayne Associates", "14 Corrow Wharf Road", "Portland", "ME", "04101",
     "207", ["030", "031", "039", "040", "041", "043", "050", "054"]),
]

# The maker's own sales office answers for "HOME"; its Canadian branch for "CAN".
HOME = ("HOME", "Tolmere Company Factory Sales", "2200 Kestrel Way", "Brookhollow", "MN", "55399",
        "952")
CAN = ("CAN", "Tolmere Canada Ltd.", "85 Carrowmere Road, Unit 4", "Mississauga", "ON",
       "L5T 2Y7", "905")

# A ZIP code whose representative has left: the code stays listed, the rep row is gone.
ORPHAN_ZIP = ("99501", "R37")

ZIP_SUFFIXES = [f"{n:02d}" for n in range(1, 13)]


def phone(area, number):
    return f"({area}) 555-{number:04d}"


def rep_rows():
    """(RepID, CompanyName, Address1, City, State, PostalCode, PhoneNo, FAXNo)."""
    rows = [HOME[:6] + (phone(HOME[6], 100), phone(HOME[6], 101))]
    for i, (rep, company, street, city, state, zipcode, area, _) in enumerate(REPS):
        rows.append((rep, company, street, city, state, zipcode, phone(area, 102 + 2 * i),
                     phone(area, 103 + 2 * i)))
    rows.append(CAN[:6] + (phone(CAN[6], 198), phone(CAN[6], 199)))
    return rows


def postal_rows():
    """(PostalCode, RepID)."""
    rows = []
    seen = set()
    for rep, *_, prefixes in REPS:
        for prefix in prefixes:
            for suffix in ZIP_SUFFIXES:
                code = prefix + suffix
                assert code not in seen, code
                seen.add(code)
                rows.append((code, rep))
    rows.append(("HOME", "HOME"))
    rows.append(("CAN", "CAN"))
    assert ORPHAN_ZIP[0] not in seen
    rows.append(ORPHAN_ZIP)
    return rows

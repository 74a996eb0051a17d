/*
 * Supplies the artwork and footer texts that the submittal sheets share. These are three SVG
 * pictures held as byte literals, two footer strings, and the program icon read from the Qt
 * resources. buildCommonLayout places the logo and both footer lines. None of the functions keeps
 * state, so each call builds its result afresh.
 */
#include "reports/sheetartwork.h"

#include "shell/makeraddress.h"

#include <QFile>

// Width and height equal the viewBox, so the picture has a natural size of 747 x 236 units. The
// Zoom image item scales it to its box.
QByteArray makerLogoSvg() {
    // A stand-in mark (a tank outline in a ring) and the maker's name set in type.
    return QByteArrayLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" width="747" height="236" viewBox="0 0 747 236">
  <g fill="none" stroke="#1b3a5c" stroke-width="10">
    <circle cx="118" cy="118" r="96"/>
  </g>
  <g fill="none" stroke="#1b3a5c" stroke-width="8" stroke-linejoin="round">
    <path d="M88 70 Q88 50 118 50 Q148 50 148 70 L148 160 Q148 180 118 180 Q88 180 88 160 Z"/>
    <line x1="88" y1="112" x2="148" y2="112"/>
    <line x1="118" y1="180" x2="118" y2="196"/>
  </g>
  <rect x="96" y="116" width="44" height="40" fill="#6c8fb3"/>
  <text x="246" y="132" font-family="Liberation Sans" font-size="96" font-weight="bold"
        letter-spacing="6" fill="#1b3a5c">TOLMERE</text>
  <rect x="250" y="150" width="470" height="5" fill="#6c8fb3"/>
  <text x="250" y="196" font-family="Liberation Sans" font-size="34" letter-spacing="9"
        fill="#1b3a5c">COMPANY</text>
</svg>
)");
}

// Both texts are centred on x = 48.5, half the 97-unit width, through text-anchor middle. The
// IAPMO mark does the same at 56.5 of 113.
QByteArray nsfMarkSvg() {
    return QByteArrayLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" width="97" height="85" viewBox="0 0 97 85">
  <rect x="3" y="3" width="91" height="79" rx="12" fill="none" stroke="#1b3a5c" stroke-width="4"/>
  <text x="48.5" y="46" text-anchor="middle" font-family="Liberation Sans" font-size="30"
        font-weight="bold" fill="#1b3a5c">NSF</text>
  <text x="48.5" y="67" text-anchor="middle" font-family="Liberation Sans" font-size="12"
        font-weight="bold" letter-spacing="1" fill="#1b3a5c">LISTED</text>
</svg>
)");
}

QByteArray iapmoMarkSvg() {
    return QByteArrayLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" width="113" height="97" viewBox="0 0 113 97">
  <rect x="3" y="3" width="107" height="91" rx="12" fill="none" stroke="#1b3a5c" stroke-width="4"/>
  <text x="56.5" y="52" text-anchor="middle" font-family="Liberation Sans" font-size="27"
        font-weight="bold" fill="#1b3a5c">IAPMO</text>
  <text x="56.5" y="75" text-anchor="middle" font-family="Liberation Sans" font-size="13"
        font-weight="bold" letter-spacing="1" fill="#1b3a5c">LISTED</text>
</svg>
)");
}

// Joins the address parts with a bullet padded by two spaces on each side. Example: company C,
// street S, city Y, telephone T and fax F give "C  •  S, Y  •  Telephone T  •  Fax F". An empty
// part still keeps its separators.
QString makerAddressLine() {
    const MakerAddress a = makerAddress();
    const QString dot = QStringLiteral("  \u2022  ");
    return a.company + dot + a.street + QStringLiteral(", ") + a.city + dot + QStringLiteral("Telephone ") +
           a.telephone + dot + QStringLiteral("Fax ") + a.fax;
}

QString makerWebLine() { return QStringLiteral("www.tolmere.example"); }

// Reads the icon from the Qt resource path. When the resource cannot be opened, the result is an
// empty byte array rather than an error.
QByteArray programIconSvg() {
    QFile f(QStringLiteral(":/reports/programicon.svg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

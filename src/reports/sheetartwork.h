#pragma once
// The maker's artwork and footer texts printed on every submittal sheet. The logo is a
// plain stand-in drawing; the two listing marks are text badges.
#include <QByteArray>
#include <QString>

// SVG pictures at the sizes the sheets keep them: logo 747 x 236, NSF mark 97 x 85,
// IAPMO mark 113 x 97 pixels.
QByteArray makerLogoSvg();
QByteArray nsfMarkSvg();
QByteArray iapmoMarkSvg();

// The footer lines: postal address with telephone and fax, and the web address.
QString makerAddressLine();
QString makerWebLine();

// The program's own icon (SVG), as the model lists print it.
QByteArray programIconSvg();

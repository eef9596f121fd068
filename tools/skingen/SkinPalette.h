/*
 * Holds the fixed colours and button states shared by the drawing code; the constants are inline
 * so that several source files can include them without duplicate definitions.
 */
#pragma once
// Colours of the dark dashboard look.

#include <QColor>

namespace skingen {

// The panel greys get lighter as the number rises, and so do the text greys.
inline const QColor kPanel0(18, 19, 21);
inline const QColor kPanel1(25, 25, 25);
inline const QColor kPanel2(41, 41, 41);
inline const QColor kPanel3(47, 47, 47);
inline const QColor kPanel4(51, 51, 51);
inline const QColor kPanel5(70, 70, 70);
inline const QColor kText1(128, 128, 128);
inline const QColor kText2(153, 153, 153);
inline const QColor kText3(204, 204, 204);
inline const QColor kAmber(255, 204, 0);
inline const QColor kHighlight(254, 198, 3);
inline const QColor kOrange(236, 88, 0);
inline const QColor kRed(214, 48, 30);
inline const QColor kGreen(96, 186, 70);
inline const QColor kBlue(70, 140, 220);

// The four faces of a button.
enum class Face { Normal, Pressed, Hover, Disabled };

}  // namespace skingen

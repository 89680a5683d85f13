// The contrast of two colours (0x00BBGGRR, top byte ignored) as WCAG 2.1 measures it, and the
// colour nearest to one of them that reads well on the other.
#pragma once

// The ratio of the lighter colour's relative luminance to the darker's, each plus 0.05: from
// 1 (the same colour) to 21 (black on white).
double ContrastRatio(unsigned first, unsigned second);

// The ratio cut to two decimals, as a reader compares it with 4.5 or 3: 4.499 is "4.49".
double TruncatedRatio(double ratio);

// The colour nearest to color, moved straight towards black or towards white (whichever needs
// the smaller step), whose ratio with other is at least minimum; black or white itself when no
// step short of them reaches it. Any minimum up to 4.58 is reached, whatever other is.
unsigned PassingColorNear(unsigned color, unsigned other, double minimum);

// What the hardware inventory reads from a monitor's EDID block.
#pragma once

#include <QByteArray>
#include <QString>

struct EdidFacts {
  QString monitorName;             // the 0xFC descriptor, trimmed
  qint64 refreshNumerator = 0;     // pixel clock in Hz of the first detailed timing
  qint64 refreshDenominator = 0;   // its total pixels per frame
};

// Nothing (empty name, 0/0) for a block that is shorter than its 128-byte
// base or lacks the EDID header.
EdidFacts parseEdid(const QByteArray& edid);

// The definition texts delivered in the BaseInfo row of a new sports.inf. They point at the demo
// news world's default address, so a fresh install takes the whole chain from it at the first start.
#pragma once

#include <QString>

// The shipped text of one BaseInfo column: "Ver", "VerNum", "Nav" or "Ad".
QString shippedDefinitionText(const QString& column);
// Address of the demo news world when started without --port (also the probe's host).
QString demoNewsWorldAddress();

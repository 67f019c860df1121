// Choosing the definition server: the stored version pointer names the server's pointer text
// and every stored text gets version 0, so the next start that reaches the server takes the
// whole chain from it (any version it publishes is greater). Until then the stored texts keep
// working as they are. One update of the BaseInfo row.
#pragma once

#include <QString>

// Stores "<VerNum>0</VerNum>" and "<VerSelfUrl>url</VerSelfUrl>" as the pointer text and sets
// the version numbers of the stored catalogue, navigation and advert texts to 0.
void pointDefinitionsAt(const QString& url);

#include "desktop/bus_recorder.h"

namespace quenvik::test {

uint NotificationServer::Notify(const QString& appName, uint replacesId, const QString& icon,
                                const QString& summary, const QString& body,
                                const QStringList& actions, const QVariantMap& hints, int timeout) {
  calls.push_back({appName, replacesId, icon, summary, body, actions, hints, timeout});
  // A server keeps the id of a notification it replaces.
  return replacesId != 0 ? replacesId : static_cast<uint>(40 + calls.size());
}

}  // namespace quenvik::test

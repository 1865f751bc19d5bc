/*
 * The two VPN changes that the events handler turns into notices.
 */
#pragma once

namespace larkspire {

enum class VpnEvent { vpnConnected, vpnDisconnected };

} // namespace larkspire

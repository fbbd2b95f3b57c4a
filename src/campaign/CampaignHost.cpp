/*
 * Builds the shared headless host on first use and returns it.
 */
#include "campaign/CampaignHost.h"

namespace campaign {

CampaignHost& CampaignHost::Headless() {
  static CampaignHost host;
  return host;
}

}  // namespace campaign

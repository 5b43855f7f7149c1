#include "platform/local/local_store.h"

#include "platform/platform.h"
#include "platform/service_journal.h"

void LocalStore::Purchase(PurchaseRequest request, std::function<void(bool bought)> done) {
    m_platform.journal->Write("store purchase " + request.productId);
    m_platform.answers.Reply(ServiceCall::StorePurchase, [this, request = std::move(request),
                                                          done = std::move(done)](bool succeeded) mutable {
        if (!succeeded || !m_platform.purchaseScreen) {
            m_platform.journal->Write(std::string("store ") + (succeeded ? "bought " : "failed ") + request.productId);
            return done(succeeded);
        }
        m_platform.purchaseScreen(request, [this, id = request.productId, done = std::move(done)](bool bought) {
            m_platform.journal->Write(std::string("store ") + (bought ? "bought " : "cancelled ") + id);
            // The store answers on the frame after the player's choice, as a real one would.
            m_platform.answers.Post([done, bought] { done(bought); });
        });
    });
}

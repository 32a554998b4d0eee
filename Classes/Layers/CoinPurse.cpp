/*
 * Changes the coin balance only after checking the amount's sign and the balance it would leave.
 */
#include "Layers/CoinPurse.h"

#include <climits>

#include "Common/VariableBank.h"

namespace CoinPurse {

bool spend(VariableBank& bank, int price) {
    if (price < 0) return false;
    const int balance = bank.getCoins();
    if (balance < price) return false;
    bank.setCoins(balance - price);
    return true;
}

void earn(VariableBank& bank, int amount) {
    if (amount <= 0) return;
    const int balance = bank.getCoins();
    // Subtracting from INT_MAX cannot overflow for a positive amount, whereas adding first could.
    bank.setCoins(balance > INT_MAX - amount ? INT_MAX : balance + amount);
}

}  // namespace CoinPurse

#pragma once
// Paying and earning coins on the profile: a payment that the balance cannot cover changes
// nothing, so the balance never drops below 0 through a purchase, and earnings stop at the
// largest int instead of wrapping round to a negative balance. Neither saves the profile.
class VariableBank;

namespace CoinPurse {

// Takes `price` coins when the balance is at least the price; false (and no change) when it
// is not or when the price is negative.
bool spend(VariableBank& bank, int price);

// Adds `amount` (0 or more) coins.
void earn(VariableBank& bank, int amount);

}  // namespace CoinPurse

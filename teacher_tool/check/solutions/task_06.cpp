// Task 6: sum of each row.
#include <iostream>

int main() {
    int n = 0, m = 0;
    if (!(std::cin >> n >> m)) return 1;
    for (int i = 0; i < n; ++i) {
        // Reset for each row, so every line holds only that row's total; long long keeps big sums.
        long long sum = 0;
        for (int j = 0; j < m; ++j) {
            long long x = 0;
            std::cin >> x;
            sum += x;
        }
        std::cout << sum << '\n';
    }
}

// Task 10: number of primes in each column.
#include <iostream>
#include <vector>

static bool isPrime(int x) {
    if (x < 2) return false;
    // Trial division while d*d <= x: 9 is rejected at d = 3, while 13 passes d = 2 and d = 3 and
    // is prime.
    for (int d = 2; d * d <= x; ++d)
        if (x % d == 0) return false;
    return true;
}

int main() {
    int n = 0, m = 0;
    if (!(std::cin >> n >> m)) return 1;
    std::vector<int> count(m, 0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j) {
            int x = 0;
            std::cin >> x;
            // Tallied per column j, over every row.
            if (isPrime(x)) ++count[j];
        }
    for (int j = 0; j < m; ++j) std::cout << (j ? " " : "") << count[j];
    std::cout << '\n';
}

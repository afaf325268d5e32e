// Task 8: average grade of each student (2 decimals) and the best student.
#include <iomanip>
#include <iostream>

int main() {
    int n = 0, m = 0;
    if (!(std::cin >> n >> m)) return 1;
    int bestStudent = 0;
    long long bestSum = -1;
    std::cout << std::fixed << std::setprecision(2);
    for (int i = 1; i <= n; ++i) {
        long long sum = 0;
        for (int j = 0; j < m; ++j) {
            int g = 0;
            std::cin >> g;
            sum += g;
        }
        std::cout << static_cast<double>(sum) / m << '\n';
        // All students have the same number of grades, so comparing sums is exact.
        if (sum > bestSum) {
            bestSum = sum;
            bestStudent = i;
        }
    }
    std::cout << bestStudent << '\n';
}

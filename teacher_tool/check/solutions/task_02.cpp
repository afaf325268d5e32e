// Task 2: snake fill by rows (odd rows left to right, even rows right to left).
#include <iostream>
#include <vector>

int main() {
    int n = 0, m = 0;
    if (!(std::cin >> n >> m)) return 1;
    std::vector<std::vector<int>> a(n, std::vector<int>(m));
    int k = 1;
    for (int i = 0; i < n; ++i)
        for (int step = 0; step < m; ++step) {
            int j = (i % 2 == 0) ? step : m - 1 - step;
            a[i][j] = k++;
        }
    for (const auto& row : a) {
        for (int j = 0; j < m; ++j) std::cout << (j ? " " : "") << row[j];
        std::cout << '\n';
    }
}

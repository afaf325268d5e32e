// Task 11: product of an n x m and a p x q matrix, or a message when m != p.
#include <iostream>
#include <vector>

using Matrix = std::vector<std::vector<long long>>;

static Matrix readMatrix(int rows, int cols) {
    Matrix a(rows, std::vector<long long>(cols));
    for (auto& row : a)
        for (auto& x : row) std::cin >> x;
    return a;
}

int main() {
    int n = 0, m = 0, p = 0, q = 0;
    if (!(std::cin >> n >> m)) return 1;
    Matrix a = readMatrix(n, m);
    if (!(std::cin >> p >> q)) return 1;
    Matrix b = readMatrix(p, q);
    if (m != p) {
        std::cout << "НЕ СЪЩЕСТВУВА\n";
        return 0;
    }
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < q; ++j) {
            long long c = 0;
            for (int t = 0; t < m; ++t) c += a[i][t] * b[t][j];
            std::cout << (j ? " " : "") << c;
        }
        std::cout << '\n';
    }
}

#!/usr/bin/env python3
"""Writes the inputs of the automatic program check: content/task_tests/NN/*.in.

Each task gets cases that catch the usual mistakes: 1 x 1, one row, one column,
the largest sizes the statement allows, negative numbers, equal elements and
the task's own traps. The expected outputs are not written here: the build
runs the team's solutions (teacher_tool/check/solutions) on these inputs. The example
of each statement is added by the build as well. Deterministic (fixed seed).
Run from the repository root: python3 tools/task-tests/generate_inputs.py
"""
import os
import random
import shutil

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "content", "task_tests")
rnd = random.Random(20261213)


def matrix(n, m, lo, hi, value=None):
    rows = []
    for _ in range(n):
        rows.append(" ".join(str(value if value is not None else rnd.randint(lo, hi)) for _ in range(m)))
    return "\n".join(rows) + "\n"


def sized(n, m, lo, hi, value=None):
    return f"{n} {m}\n" + matrix(n, m, lo, hi, value)


def fill_task():  # tasks 1, 2, 14: n m, 1 <= n, m <= 20
    return {
        "one_element": "1 1\n", "one_row": "1 20\n", "one_column": "20 1\n", "largest": "20 20\n",
        "two_by_two": "2 2\n", "two_rows": "2 7\n", "wide": "3 8\n", "tall": "9 4\n", "odd_rows": "5 5\n",
    }


def square_size_task():  # tasks 4, 15: n, 1 <= n <= 20
    return {f"n_{n:02d}": f"{n}\n" for n in (1, 2, 3, 4, 5, 8, 11, 19, 20)}


def matrix_task(lo, hi, limit=20):  # n m and the matrix
    return {
        "one_element_lowest": sized(1, 1, lo, hi, lo),
        "one_element_highest": sized(1, 1, lo, hi, hi),
        "one_row": sized(1, limit, lo, hi),
        "one_column": sized(limit, 1, lo, hi),
        "largest": sized(limit, limit, lo, hi),
        "largest_equal_elements": sized(limit, limit, lo, hi, hi),
        "all_negative" if lo < 0 else "all_lowest": sized(4, 5, lo, min(hi, -1)) if lo < 0 else sized(4, 5, lo, lo, lo),
        "equal_elements": sized(3, 3, lo, hi, 7 if lo <= 7 <= hi else lo),
        "wide": sized(2, limit, lo, hi),
        "tall": sized(limit, 3, lo, hi),
    }


cases = {}
cases[1] = fill_task()
cases[2] = fill_task()
cases[14] = fill_task()
cases[4] = square_size_task()
cases[15] = square_size_task()
cases[3] = matrix_task(-1000, 1000)
cases[6] = matrix_task(-1000, 1000)
cases[6]["sums_cancel"] = "2 3\n1000 -1000 0\n-1 -2 -3\n"

cases[5] = {name: text + "\n" for name, text in {
    "n_1": "1 1 1", "n_2_last": "2 2 1", "first_row_end": "100 1 100", "bottom_left": "100 100 1",
    "second_lap": "100 2 1", "last_even": "100 51 50", "last_odd": "99 50 50", "inner_ring": "7 3 4",
    "last_column": "100 100 100", "n_3_centre": "3 2 2",
}.items()}

cases[7] = matrix_task(-10000, 10000)
cases[7]["equal_maxima_in_rows"] = "3 3\n1 2 9\n9 0 0\n0 9 0\n"
cases[7]["maximum_last"] = "2 3\n1 2 3\n4 5 10000\n"

cases[8] = {
    "one_grade": "1 1\n6\n",
    "thirds": "2 3\n4 4 5\n6 6 5\n",
    "sevenths": "2 7\n2 2 2 2 2 2 3\n6 6 6 6 6 6 5\n",
    "tie_first_wins": "3 2\n3 3\n5 6\n6 5\n",
    "all_lowest": "3 4\n" + matrix(3, 4, 2, 2, 2),
    "all_highest": "4 3\n" + matrix(4, 3, 6, 6, 6),
    "largest": "30 7\n" + matrix(30, 7, 2, 6),
    "one_subject": "30 1\n" + matrix(30, 1, 2, 6),
    "one_student": "1 7\n" + matrix(1, 7, 2, 6),
    "best_is_last": "3 3\n3 3 4\n4 4 4\n5 5 6\n",
}

cases[9] = {
    "n_1": "1\n-7\n",
    "n_2": "2\n1 2\n3 4\n",
    "centre_on_both": "3\n1 0 2\n0 10 0\n3 0 -1000\n",
    "even_n": "4\n" + matrix(4, 4, -1000, 1000),
    "largest": "20\n" + matrix(20, 20, -1000, 1000),
    "largest_highest": "20\n" + matrix(20, 20, 0, 0, 1000),
    "largest_lowest": "20\n" + matrix(20, 20, 0, 0, -1000),
    "equal_elements": "5\n" + matrix(5, 5, 0, 0, 3),
    "odd_n": "7\n" + matrix(7, 7, -1000, 1000),
}

cases[10] = {
    "one_is_not_prime": "1 1\n1\n",
    "two_is_prime": "1 1\n2\n",
    "large_primes_and_squares": "4 2\n2 10000\n9973 9999\n4 1\n3 9409\n",
    "one_row": "1 20\n" + matrix(1, 20, 1, 10000),
    "one_column": "20 1\n" + matrix(20, 1, 1, 10000),
    "largest": "20 20\n" + matrix(20, 20, 1, 10000),
    "largest_small_numbers": "20 20\n" + matrix(20, 20, 1, 30),
    "all_ones": "3 4\n" + matrix(3, 4, 1, 1, 1),
    "equal_primes": "3 3\n" + matrix(3, 3, 0, 0, 9973),
}

cases[11] = {
    "sizes_do_not_fit": "2 3\n1 2 3\n4 5 6\n2 3\n1 0 0\n0 1 0\n",
    "n_equals_p_only": "2 3\n1 2 3\n4 5 6\n2 2\n1 0\n0 1\n",
    "one_by_one": "1 1\n-1000\n1 1\n1000\n",
    "row_times_column": "1 3\n1 2 3\n3 1\n4\n5\n6\n",
    "column_times_row": "3 1\n1\n2\n3\n1 2\n4 5\n",
    "largest_extremes": "50 50\n" + matrix(50, 50, 0, 0, 1000) + "50 50\n" + matrix(50, 50, 0, 0, -1000),
    "largest": "50 50\n" + matrix(50, 50, -1000, 1000) + "50 50\n" + matrix(50, 50, -1000, 1000),
    "long_row_times_long_column": "1 50\n" + matrix(1, 50, -1000, 1000) + "50 1\n" + matrix(50, 1, -1000, 1000),
    "rectangular": "3 5\n" + matrix(3, 5, -9, 9) + "5 2\n" + matrix(5, 2, -9, 9),
}

cases[12] = matrix_task(-10000, 10000, 100)
cases[12]["equal_rows"] = "3 4\n5 1 5 1\n5 1 5 1\n1 1 5 5\n"
cases[12]["sorted_columns"] = "3 3\n3 2 1\n6 5 4\n9 8 7\n"

cases[13] = matrix_task(-10000, 10000, 100)
cases[13]["equal_first_elements"] = "2 2\n1 9\n1 5\n"
cases[13]["common_prefix"] = "3 3\n3 1 2\n1 2 4\n2 1 3\n"
cases[13]["few_distinct_values"] = "30 4\n" + matrix(30, 4, -1, 1)

if os.path.isdir(OUT):
    shutil.rmtree(OUT)
for task, table in sorted(cases.items()):
    folder = os.path.join(OUT, f"{task:02d}")
    os.makedirs(folder)
    for name, text in table.items():
        with open(os.path.join(folder, name + ".in"), "w", newline="\n") as f:
            f.write(text)
print("wrote", sum(len(t) for t in cases.values()), "inputs for", len(cases), "tasks")

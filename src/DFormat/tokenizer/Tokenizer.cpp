// The tokenizer.

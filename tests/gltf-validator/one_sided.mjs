// Writes a copy of a glTF binary file whose materials are one-sided: the check that the
// double-sided material is what shows the headspan from behind. Usage: node one_sided.mjs IN OUT
import fs from 'node:fs';

const [input, output] = process.argv.slice(2);
const glb = fs.readFileSync(input);
const jsonLength = glb.readUInt32LE(12);
const json = JSON.parse(glb.subarray(20, 20 + jsonLength).toString('utf8'));
for (const material of json.materials) {
  material.doubleSided = false;
}
let text = Buffer.from(JSON.stringify(json), 'utf8');
text = Buffer.concat([text, Buffer.alloc((4 - (text.length % 4)) % 4, 0x20)]);
const binary = glb.subarray(20 + jsonLength);  // the binary chunk with its own header
const header = Buffer.alloc(20);
header.writeUInt32LE(0x46546c67, 0);
header.writeUInt32LE(2, 4);
header.writeUInt32LE(20 + text.length + binary.length, 8);
header.writeUInt32LE(text.length, 12);
header.writeUInt32LE(0x4e4f534a, 16);
fs.writeFileSync(output, Buffer.concat([header, text, binary]));
